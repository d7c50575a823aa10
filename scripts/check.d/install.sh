#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs as a packager and a user meet them: installed into a scratch
# DESTDIR (every file where it belongs, nothing else, the manual pages
# rendering without a warning, the installed programs running), packaged as
# a .deb with its computed dependencies, and, when run as root (as CI is),
# installed with apt-get and run from /usr/bin. A package installed here is
# removed again at the end; one that was installed before is left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The installed programs answer: a problem, and the version.
check_programs() {  # bin folder, where
  local out
  out=$("$1/numerante-solve" 500 1 3 5 8 25 100) || fail "$2: numerante-solve failed"
  grep -qx 'Número obtenido: 500' <<<"$out" || fail "$2: numerante-solve answered: $out"
  out=$("$1/numerante" --version) || fail "$2: numerante --version failed"
  [ "$(head -1 <<<"$out")" = "numerante $version" ] || fail "$2: numerante --version printed '$out'"
}

# --- Into a DESTDIR.
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
expected="usr/bin/numerante
usr/bin/numerante-solve
usr/share/bash-completion/completions/numerante
usr/share/bash-completion/completions/numerante-solve
usr/share/doc/numerante/README.md
usr/share/doc/numerante/changelog.gz
usr/share/doc/numerante/copyright
usr/share/doc/numerante/dbf_format.md
usr/share/doc/numerante/difficulty.md
usr/share/doc/numerante/search.md
usr/share/doc/numerante/simplest_and_all.md
usr/share/doc/numerante/terminal.md
usr/share/lintian/overrides/numerante
usr/share/man/man1/numerante-solve.1.gz
usr/share/man/man1/numerante.1.gz"
actual=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "the installed files:
$actual"
for program in numerante numerante-solve; do
  [ -x "$dest/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
  page="$dest/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || continue
  man --warnings -l "$page" >"$work/page.txt" 2>"$work/page.err" || fail "man $program failed"
  [ -s "$work/page.err" ] && fail "man $program warns: $(cat "$work/page.err")"
  for section in NOMBRE SINOPSIS DESCRIPCIÓN FICHEROS "ESTADO DE SALIDA" EJEMPLOS; do
    grep -qx "$section" "$work/page.txt" || fail "man $program has no section $section"
  done
  grep -qF "$version" "$work/page.txt" || fail "man $program does not give the version $version"
done
check_programs "$dest/usr/bin" "DESTDIR"

# --- Under /usr/local, as `cmake --install` puts it by default: no lintian
# override (only a package has them), and the manual page names the notes
# where they are.
local_dest="$work/local"
DESTDIR="$local_dest" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install --prefix /usr/local"; }
[ ! -e "$local_dest/usr/local/share/lintian" ] || fail "a lintian override under /usr/local"
man -l "$local_dest/usr/local/share/man/man1/numerante.1.gz" >"$work/local.txt" 2>/dev/null
for note in "$local_dest"/usr/local/share/doc/numerante/*; do
  grep -qF "/usr/local/share/doc/numerante/$(basename "$note")" "$work/local.txt" ||
    fail "man numerante under /usr/local does not name $(basename "$note") there"
done
grep -qF "/usr/share/doc" "$work/local.txt" && fail "man numerante under /usr/local names /usr/share/doc"

# --- The package.
(umask 002 && "$root/scripts/package" "$build") >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "scripts/package"; }
# The package's version names the release it was built for.
release=$(. /etc/os-release && echo "${ID:-}:${VERSION_ID:-}")
package_version=$version
[[ "$release" =~ ^debian:([0-9]+) ]] && package_version+="~deb${BASH_REMATCH[1]}"
deb="$build/numerante_${package_version}_$(dpkg --print-architecture).deb"
if [ -f "$deb" ]; then
  [ "$(dpkg-deb -f "$deb" Package)" = numerante ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$package_version" ] || fail "package version"
  # Folders 0755 and files 0644 or 0755, whatever the umask it was made
  # under (here one that would give group-writable folders).
  modes=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ {print $1, $6}')
  [ -z "$modes" ] || fail "modes in the package made under umask 002: $modes"
  dpkg-deb -f "$deb" Maintainer | grep -qF "@example.org>" || fail "maintainer field"
  dpkg-deb -f "$deb" Depends | grep -q "libncursesw6" || fail "computed dependencies: $(dpkg-deb -f "$deb" Depends)"
  packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
  # And the page of the WebAssembly build, which scripts/package adds.
  expected_packaged=$(printf '%s\n' "$expected" usr/share/numerante/web/index.html \
    usr/share/numerante/web/numerante.js usr/share/numerante/web/numerante.wasm | sort)
  [ "$packaged" = "$expected_packaged" ] || fail "the packaged files:
$packaged"
  # Debian's own checker: no error and no warning (its informational tags
  # may stay; the false positives are overridden in the package, each with
  # its reason).
  if lintian --fail-on error,warning --pedantic -I "$deb" >"$work/lintian.log" 2>&1; then
    grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian warns"
  else
    cat "$work/lintian.log"
    fail "lintian"
  fi
  # The programs are built hardened: bound at start, read-only relocations,
  # position-independent, fortified.
  for program in numerante numerante-solve; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/bin/$program" >"$work/$program"
    elf=$(readelf -d -l -h --dyn-syms --wide "$work/$program")
    grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$elf" || fail "$program is not bound at start"
    grep -q GNU_RELRO <<<"$elf" || fail "$program has no RELRO"
    grep -q 'DYN (' <<<"$elf" || fail "$program is not position-independent"
    grep -q '__[a-z]*_chk@' <<<"$elf" || fail "$program is not fortified"
  done
else
  fail "no $deb"
fi

# --- Installed from the package, where this may change the system.
if [ ! -f "$deb" ]; then
  echo "note: no package was built, so none is installed"
elif [ "$(id -u)" -ne 0 ]; then
  echo "note: not root, so the package is built but not installed"
elif [ "${NUMERANTE_CHECK_NO_INSTALL:-}" = 1 ]; then
  echo "note: NUMERANTE_CHECK_NO_INSTALL=1, so the package is built but not installed"
else
  if dpkg-query -W -f='${Status}' numerante 2>/dev/null | grep -q 'install ok installed'; then
    echo "note: a numerante package is installed already; not installing this one over it"
  else
    if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1; then
      check_programs /usr/bin "installed package"
      man -w numerante >/dev/null 2>&1 || fail "man finds no installed numerante page"
      dpkg -r numerante >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r numerante"; }
    else
      cat "$work/apt.log"
      fail "apt-get install $deb"
    fi
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "install: $failures failure(s)"
  exit 1
fi
echo "install: DESTDIR tree, manual pages, package and installed programs as expected"
