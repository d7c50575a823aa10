#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's folders include only the engine: a header of the platform or
# above would compile there and then fail to link numerante-solve, which
# links the engine alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
engine='solver|problem|db|system|text'
found=$(cd "$root/src" && grep -rnE '^#include "[a-z_]+/' solver problem db system text |
  grep -vE "^[^:]+:[0-9]+:#include \"($engine)/" || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "layers: the engine includes a header from above it"
  exit 1
fi
echo "layers: the engine's folders include only the engine"
