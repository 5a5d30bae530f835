#!/usr/bin/env bash
# Builds Dorvek and runs it on its default project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
program="$root/build/Dorvek"
if [ -x "$program/Dorvek" ]; then
    exec "$program/Dorvek"
fi
echo "Program folder: $program"
exec "$program/dorvek-batch" --prepare "$program/test.dvk"
