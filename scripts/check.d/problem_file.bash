# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks that compare numerante-solve's answers on another
# machine with the native build's (arm64.sh, web.sh).

# One problem file of every kind the engine meets: normal and extended
# problems from a fixed seed, and the ends of the 32-bit range.
write_problem_file() {  # file
  local small=(1 2 3 4 5 6 7 8 9 10 25 50 75 100) line k n
  RANDOM=20261224
  {
    for ((k = 0; k < 1500; ++k)); do
      line="$((100 + RANDOM % 900))"
      for ((n = 0; n < 6; ++n)); do line+=" ${small[RANDOM % ${#small[@]}]}"; done
      echo "$line"
    done
    for ((k = 0; k < 300; ++k)); do
      line="$((RANDOM % 99999 + 1))"
      for ((n = 0; n < 6; ++n)); do line+=" $((RANDOM % 100 + 1))"; done
      echo "$line"
    done
    echo "0 -2147483648 -2147483648 -2 -1 1 2"
    echo "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647"
    echo "335 -49 -27 38 43 -96 33"
    echo "-7 -2147483648 -2147483648 -2 -1 -1 3"
  } >"$1"
}

# numerante-solve's --json answers with the times masked.
mask_seconds() { sed -E 's/"seconds":[0-9.e+-]+/"seconds":0/'; }

# The --json answers of the native numerante-solve and of the command in
# the array other_solver, on the problem file with the options, must be the
# same, one a problem.
compare_answers() {  # label, problem file, native numerante-solve, options...
  local label=$1 problems=$2 native=$3 count
  shift 3
  count=$(wc -l <"$problems")
  "$native" --json "$@" <"$problems" | mask_seconds >"$problems.native.json"
  "${other_solver[@]}" --json "$@" <"$problems" | mask_seconds >"$problems.other.json"
  [ "$(wc -l <"$problems.native.json")" = "$count" ] ||
    { echo "$label: not one answer a problem"; return 1; }
  cmp -s "$problems.native.json" "$problems.other.json" || {
    diff "$problems.native.json" "$problems.other.json" | head -n 20
    echo "$label: the answers differ from those of the native build"
    return 1
  }
}
