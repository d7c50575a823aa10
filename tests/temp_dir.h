// SPDX-License-Identifier: GPL-3.0-or-later
// A scoped temporary folder for tests that work on files, and whole-file
// reads and writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Gives a test its own uniquely named folder under the system's temporary directory and deletes
// it, contents included, when the object goes out of scope. Copying is disabled because a second
// owner would delete the folder while the first still used it. Beside it stand helpers that read
// and write whole files as raw bytes.
struct TempDir {
    std::filesystem::path path;

    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "numerante-XXXXXX").string();
        // mkdtemp overwrites the X's in pattern itself, so the folder's real name is known only
        // after the call.
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
};

inline std::string read_file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// length bytes of the file from offset, or fewer where it ends.
inline std::string read_file_bytes_at(const std::string& name, std::streamoff offset,
                                      std::size_t length) {
    std::ifstream in(name, std::ios::binary);
    in.seekg(offset);
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    // gcount is what was really read, so the zero padding past the file's end is cut off.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

inline void write_file_bytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
