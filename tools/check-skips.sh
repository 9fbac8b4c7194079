#!/usr/bin/env bash
# After `make test` in BUILD: fails when any test skipped a case, because in CI a skipped case
# is a test that did not run and still passed. The read-only-folder cases skip as root (root
# writes anywhere); when run as root this script runs their tests again as an unprivileged
# user, and those cases must pass there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
log=$build/Testing/Temporary/LastTest.log
[ -f "$log" ] || { echo "no $log: run the tests first" >&2; exit 1; }

# Skips that cannot apply on Linux and are allowed: none today. The file-size-limit cases
# skip only where setrlimit is missing, which Linux always has.
allowed='^$'
readOnly='this user may (write to read-only folders|remove files from a read-only folder)$'

# "test: SKIP line" for every skipped case of a CTest log.
skips() {
    awk '/^[0-9]+\/[0-9]+ Test: /{t=$3} /^SKIP +:/{print t ": " $0}' "$1" | grep -v -E "$allowed" || true
}

found=$(skips "$log")
if [ "$(id -u)" -eq 0 ] && [ -n "$found" ]; then
    rest=$(grep -v -E "$readOnly" <<< "$found" || true)
    if [ -n "$rest" ]; then
        printf 'Skipped in CI:\n%s\n' "$rest" >&2
        exit 1
    fi
    # The tests with read-only-folder cases, found by their use of the probe so that a moved
    # or new one is included.
    names=$(grep -rl --include='tst_*.cpp' readOnlyFoldersEnforced tests | xargs -n1 basename | sed 's/\.cpp$//' | sort -u | paste -sd'|')
    user=nobody
    if ! id -u "$user" > /dev/null 2>&1; then
        user=quorvanta-ci
        id -u "$user" > /dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    fi
    uid=$(id -u "$user")
    gid=$(id -g "$user")
    # CTest writes its log beside the test file it reads: a folder of the user's own that
    # points at the build.
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    printf 'subdirs("%s")\n' "$build" > "$work/CTestTestfile.cmake"
    chown -R "$uid:$gid" "$work"
    if ! setpriv --reuid="$uid" --regid="$gid" --clear-groups -- test -r "$build/CTestTestfile.cmake"; then
        echo "$user cannot read $build: the read-only-folder tests need a build folder others may read" >&2
        exit 1
    fi
    echo "Running as $user: $names"
    (cd "$work" && HOME=$work setpriv --reuid="$uid" --regid="$gid" --clear-groups -- \
        ctest -R "\\.($names)\$" --no-tests=error --output-on-failure -j "${JOBS:-$(nproc 2>/dev/null || echo 4)}")
    found=$(skips "$work/Testing/Temporary/LastTest.log")
fi
if [ -n "$found" ]; then
    printf 'Skipped in CI:\n%s\n' "$found" >&2
    exit 1
fi
