#!/usr/bin/env bash
# Builds the programs and lists the sample file area with belkun.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
"$root/build/default/bin/belkun" -N "$root/demo"
