// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_options.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>

#include <getopt.h>

#include "game/quiz_draw.h"
#include "solve_input.h"
#include "solve_stats.h"
#include "solver/difficulty.h"

namespace {

// What an option's function is given.
struct OptionValue {
    // The value after "=", attached or in the next argument; null when
    // none was given.
    const char* text = nullptr;
    // The option as it was written, "-j" or "--jobs", for the messages.
    std::string_view written;
};

// Sets the option in `options`; false, with the reason in `error`, for a
// value that is wrong.
using SetOption = bool (*)(SolveOptions& options, const OptionValue& value, std::string& error);

// One option of the command line. Adding one is a row here, a member of
// SolveOptions, its lines in the --help text and its cases in the tests.
struct OptionRule {
    const char* name;  // the long name, without "--"
    char letter;       // the short name, or 0
    int argument;      // no_argument, required_argument or optional_argument
    // What a missing value is, for "-j necesita un número de hilos".
    const char* wanted;
    SetOption set;
};

// A positive number of threads, however large, is cut to the maximum.
std::optional<int> parse_threads(std::string_view text) {
    const int most = solve_max_threads();
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = std::min<int64_t>(n * 10 + (c - '0'), most);
    }
    if (text.empty() || n == 0)
        return std::nullopt;
    return static_cast<int>(n);
}

bool set_jobs(SolveOptions& options, const OptionValue& value, std::string& error) {
    std::optional<int> threads = parse_threads(value.text);
    if (!threads) {
        error = std::string(value.written) + ": " + quoted_token(value.text) +
                " no es un número de hilos (un entero desde 1)";
        return false;
    }
    options.threads = *threads;
    return true;
}

bool set_all(SolveOptions& options, const OptionValue& value, std::string& error) {
    options.modes.all = true;
    options.modes.all_limit = 0;
    return !value.text || parse_all_limit(value.text, options.modes.all_limit, error);
}

// A whole number from 0 to `most`.
std::optional<uint64_t> parse_whole(std::string_view text, uint64_t most) {
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (digit > most || n > (most - digit) / 10)
            return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// The option's value as a whole number from `least` to `most`; none, with
// "--x: «v» no es <what>" in `error`, for any other text.
std::optional<uint64_t> whole_value(const OptionValue& value, uint64_t least, uint64_t most,
                                    const char* what, std::string& error) {
    const std::optional<uint64_t> n = parse_whole(value.text, most);
    if (!n || *n < least) {
        error = std::string(value.written) + ": " + quoted_token(value.text) + " no es " + what;
        return std::nullopt;
    }
    return n;
}

bool set_generate(SolveOptions& options, const OptionValue& value, std::string& error) {
    const auto count =
        whole_value(value, 1, UINT64_MAX, "un número de problemas (un entero desde 1)", error);
    if (count)
        options.generate = GenerateOptions{*count, QUIZ_LARGE_ANY, std::nullopt};
    return count.has_value();
}

bool set_large(SolveOptions& options, const OptionValue& value, std::string& error) {
    const auto large =
        whole_value(value, 0, QUIZ_LARGE_MAX, "un número de grandes (de 0 a 4)", error);
    if (large)
        options.large = static_cast<int>(*large);
    return large.has_value();
}

bool set_band(SolveOptions& options, const OptionValue& value, std::string& error) {
    const auto band = whole_value(value, DIFFICULTY_EASIEST, DIFFICULTY_HARDEST,
                                  "una banda de dificultad (de 1 a 5)", error);
    if (band)
        options.band = static_cast<int>(*band);
    return band.has_value();
}

bool set_seed(SolveOptions& options, const OptionValue& value, std::string& error) {
    const auto seed = whole_value(value, 0, UINT64_MAX,
                                  "una semilla (un entero de 0 a 18446744073709551615)", error);
    if (seed)
        options.seed = *seed;
    return seed.has_value();
}

// --generate writes problems and solves none: what it cannot take.
bool check_generate(SolveOptions& options, std::string& error) {
    if (!options.generate) {
        if (options.large || options.seed || options.band) {
            error = std::string(options.large  ? "--large"
                                : options.seed ? "--seed"
                                               : "--band") +
                    " va con --generate";
            return false;
        }
        return true;
    }
    const char* other = options.stats                        ? "--stats"
                        : options.database                   ? "--db"
                        : options.check                      ? "--check"
                        : options.json                       ? "--json"
                        : options.modes.simplest             ? "--simplest"
                        : options.modes.all                  ? "--all"
                        : options.modes.difficulty           ? "--difficulty"
                        : !options.problem_arguments.empty() ? "un problema en la línea de órdenes"
                                                             : nullptr;
    if (other != nullptr) {
        error = std::string("--generate no se combina con ") + other;
        return false;
    }
    if (options.large)
        options.generate->large = *options.large;
    options.generate->seed = options.seed;
    if (options.band)
        options.generate->band = *options.band;
    return true;
}

// A switch: the option turns its flag on and takes no value.
using OptionsFlag = bool SolveOptions::*;
using ModesFlag = bool SolveModes::*;
template <OptionsFlag FLAG>
bool set_flag(SolveOptions& options, const OptionValue&, std::string&) {
    options.*FLAG = true;
    return true;
}
template <ModesFlag FLAG>
bool set_mode(SolveOptions& options, const OptionValue&, std::string&) {
    options.modes.*FLAG = true;
    return true;
}

const OptionRule OPTION_RULES[] = {
    {"db", 0, required_argument, "el nombre de un fichero",
     [](SolveOptions& o, const OptionValue& v, std::string&) {
         o.database = v.text;
         return true;
     }},
    {"json", 0, no_argument, nullptr, set_flag<&SolveOptions::json>},
    {"jobs", 'j', required_argument, "un número de hilos", set_jobs},
    {"simplest", 0, no_argument, nullptr, set_mode<&SolveModes::simplest>},
    {"all", 0, optional_argument, nullptr, set_all},
    {"difficulty", 0, no_argument, nullptr, set_mode<&SolveModes::difficulty>},
    {"check", 0, no_argument, nullptr, set_flag<&SolveOptions::check>},
    {"stats", 0, no_argument, nullptr,
     [](SolveOptions& o, const OptionValue&, std::string&) {
         o.stats = STATS_DEFAULT_FILE;
         return true;
     }},
    {"generate", 0, required_argument, "un número de problemas", set_generate},
    {"large", 0, required_argument, "un número de grandes (de 0 a 4)", set_large},
    {"seed", 0, required_argument, "una semilla", set_seed},
    {"band", 0, required_argument, "una banda de dificultad (de 1 a 5)", set_band},
    {"help", 'h', no_argument, nullptr, set_flag<&SolveOptions::help>},
    {"version", 0, no_argument, nullptr, set_flag<&SolveOptions::version>},
};

constexpr size_t RULE_COUNT = std::size(OPTION_RULES);
// getopt_long's code for a rule with no letter: above every character.
constexpr int FIRST_CODE = 256;

int rule_code(size_t k) {
    return OPTION_RULES[k].letter != 0 ? OPTION_RULES[k].letter : FIRST_CODE + static_cast<int>(k);
}

const OptionRule* rule_of_code(int code) {
    for (size_t k = 0; k < RULE_COUNT; ++k)
        if (rule_code(k) == code)
            return &OPTION_RULES[k];
    return nullptr;
}

// The tables getopt_long reads, made from OPTION_RULES. "+" stops at the
// first value, so that a negative number after it is never read as an
// option; ":" tells a missing value from an unknown option.
struct GetoptTables {
    std::string letters = "+:";
    std::vector<option> names;

    GetoptTables() {
        for (size_t k = 0; k < RULE_COUNT; ++k) {
            const OptionRule& r = OPTION_RULES[k];
            names.push_back({r.name, r.argument, nullptr, rule_code(k)});
            if (r.letter == 0)
                continue;
            letters += r.letter;
            if (r.argument != no_argument)
                letters += r.argument == required_argument ? ":" : "::";
        }
        names.push_back({nullptr, 0, nullptr, 0});
    }
};

bool is_number_like(std::string_view a) {
    return a.size() >= 2 && a[0] == '-' && a[1] >= '0' && a[1] <= '9';
}

// What getopt_long would read as options: "-x", "--x", but not "-", a
// negative number or a value.
bool is_option_like(std::string_view a) {
    return a.size() >= 2 && a[0] == '-' && !is_number_like(a);
}

bool is_whole_number(std::string_view a) {
    return !a.empty() &&
           std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether that many values on the command line make a problem, or leave
// the problems to standard input or --db.
bool values_fit(size_t count) {
    return count == 0 || (count >= 2 && count <= PROBLEM_VALUE_COUNT);
}

// The message for what getopt_long refused in `written`: `code` is a
// rule's code for a value given to an option that takes none, a letter for
// an unknown short option, 0 for a long option that is unknown or the
// start of more than one.
std::string unknown_option(int code, std::string_view written) {
    if (const OptionRule* extra = rule_of_code(code))
        return std::string("--") + extra->name + " no lleva valor";
    if (code != 0)
        return "opción desconocida: " + quoted_token(std::string("-") + static_cast<char>(code));
    const std::string_view name = written.substr(2, written.find('=') - 2);
    std::string matches;
    int count = 0;
    for (const OptionRule& r : OPTION_RULES) {
        if (std::string_view(r.name).starts_with(name)) {
            matches += std::string(count > 0 ? ", --" : "--") + r.name;
            ++count;
        }
    }
    if (count > 1)
        return "opción ambigua: " + quoted_token(written) + " (" + matches + ")";
    return "opción desconocida: " + quoted_token(written);
}

// getopt_long keeps its place in globals.
std::mutex getopt_lock;

// "--all N" with a space: where N stands among the values, taken as the
// limit only when the values make a problem with it left out and not with
// it kept, so that "--all 6 2 3 1" still asks all of 6 from 2 3 1.
bool take_spaced_all_limit(SolveOptions& options, std::optional<size_t> position,
                           std::string& error) {
    std::vector<std::string_view>& values = options.problem_arguments;
    // Under --check the first value is the steps, not a number.
    const size_t steps = options.check && !values.empty() ? 1 : 0;
    if (!position || *position < steps || !options.modes.all || options.modes.all_limit != 0 ||
        values_fit(values.size() - steps) || !values_fit(values.size() - steps - 1) ||
        (options.database && values.size() != 1))
        return true;
    const std::string_view limit = values[*position];
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(*position));
    return parse_all_limit(limit, options.modes.all_limit, error);
}

}  // namespace

int solve_max_threads() {
    return 4 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<SolveOptions> parse_solve_options(std::span<const std::string_view> arguments,
                                                std::string& error) {
    static const GetoptTables tables;
    // getopt_long wants writable strings: argv[k + 1] is arguments[k].
    std::vector<std::string> copies{"numerante-solve"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& c : copies)
        argv.push_back(c.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    SolveOptions options;
    std::vector<std::string_view>& values = options.problem_arguments;
    std::optional<size_t> all_limit_position;
    std::lock_guard lock(getopt_lock);
    opterr = 0;
    int next = 1;
    while (next < argc) {
        const std::string_view a = argv[next];
        if (a == "--") {
            values.insert(values.end(), arguments.begin() + next, arguments.end());
            break;
        }
        if (!is_option_like(a)) {
            values.push_back(arguments[static_cast<size_t>(next - 1)]);
            ++next;
            continue;
        }
        // One argument of options ("-hj4" is two) and the value it may
        // take after it, read by getopt_long anew from here, so that a
        // negative number never reaches it; rest[0] stands for the name.
        char** rest = argv.data() + next - 1;
        const int rest_count = argc - next + 1;
        const bool long_form = a.starts_with("--");
        optind = 0;
        do {
            const int code =
                getopt_long(rest_count, rest, tables.letters.c_str(), tables.names.data(), nullptr);
            if (code == -1)
                break;
            if (code == '?') {
                error = unknown_option(optopt, a);
                return std::nullopt;
            }
            const OptionRule& rule = *rule_of_code(code == ':' ? optopt : code);
            const std::string written =
                long_form ? std::string("--") + rule.name : std::string("-") + rule.letter;
            if (code == ':') {
                error = written + " necesita " + rule.wanted;
                return std::nullopt;
            }
            if (!rule.set(options, {optarg, written}, error))
                return std::nullopt;
            if (rule.set == set_all && !optarg && optind < rest_count &&
                is_whole_number(rest[optind]))
                all_limit_position = values.size();
        } while (optind <= 1);
        next += optind - 1;
    }
    if (!check_generate(options, error))
        return std::nullopt;
    if (options.generate)
        return options;
    if (options.stats) {
        // The statistics take at most a file name, and nothing of solving.
        const char* other = options.database         ? "--db"
                            : options.check          ? "--check"
                            : options.modes.simplest ? "--simplest"
                            : options.modes.all      ? "--all"
                                                     : nullptr;
        if (other != nullptr) {
            error = std::string("--stats no se combina con ") + other;
            return std::nullopt;
        }
        if (values.size() > 1) {
            error = "--stats lee un solo fichero de rondas, no " + std::to_string(values.size());
            return std::nullopt;
        }
        if (!values.empty()) {
            options.stats = std::string(values[0]);
            values.clear();
        }
        return options;
    }
    if (options.check && options.database) {
        error = "--check no se combina con --db";
        return std::nullopt;
    }
    if (!take_spaced_all_limit(options, all_limit_position, error))
        return std::nullopt;
    const size_t steps = options.check && !values.empty() ? 1 : 0;
    // Steps on the command line need their problem there too.
    if (!values_fit(values.size() - steps) || (steps == 1 && values.size() == 1)) {
        error = problem_from_arguments(std::span(values).subspan(steps)).error;
        return std::nullopt;
    }
    if (options.database && !values.empty()) {
        error = "--db no se combina con un problema en la línea de órdenes";
        return std::nullopt;
    }
    return options;
}
