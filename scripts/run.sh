#!/usr/bin/env bash
# Builds the program and runs it on its default project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" --program
program="$root/build/Dorvek"
if [ -x "$program/Dorvek" ]; then
    exec "$program/Dorvek"
fi
# Until the windows are built, the batch command shows the design engine on the same project.
echo
echo "The windows of Dorvek are not built yet. Instead, dorvek-batch designs every column of"
echo "the default project $program/test.dvk and prints the results (--no-save: the project"
echo "stays as built):"
echo
status=0
"$program/dorvek-batch" --no-save "$program/test.dvk" || status=$?
echo
echo "Every option of the batch command: $program/dorvek-batch --help"
exit "$status"
