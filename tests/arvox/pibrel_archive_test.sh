#!/usr/bin/env bash
# pibrel_archive_test.sh PIBREL...: the archive commands of the real pibrel
# (PIBREL may be a runner followed by the program): output, exit codes, and
# that a failed command changes nothing. Works in a folder of its own, with
# relative paths only.
set -u
pibrel=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

run() {
  "${pibrel[@]}" "$@" >out 2>err
  code=$?
  tr -d '\r' <out >out.txt
  tr -d '\r' <err >err.txt
}

# expect_ok WHAT ARGS...: exit 0, nothing on stderr.
expect_ok() {
  local what=$1
  shift
  run "$@"
  [ "$code" -eq 0 ] && [ ! -s err.txt ] || fail "$what: exit $code, stderr: $(cat err.txt)"
}

# expect_failure WHAT MESSAGE ARGS...: exit 1 and MESSAGE within stderr.
expect_failure() {
  local what=$1 message=$2
  shift 2
  run "$@"
  [ "$code" -eq 1 ] || fail "$what: exit $code, not 1"
  grep -qF -- "$message" err.txt || fail "$what: stderr lacks \"$message\": $(cat err.txt)"
}

head -c 30000 /dev/urandom >noise.bin
for i in $(seq 1 2000); do echo "line $i of a text that packs well"; done >text.txt
head -c 100 text.txt >Small.bmp

expect_ok "add creates the archive" add pics.lzh text.txt noise.bin Small.bmp
expect_ok "list" list pics.lzh
[ "$(cut -f3 out.txt | tr '\n' ' ')" = "TEXT.TXT NOISE.BIN SMALL.BMP " ] || fail "list names: $(cat out.txt)"
[ "$(head -n1 out.txt | cut -f1)" = 0 ] || fail "list: first offset"
second=$(sed -n 2p out.txt | cut -f1)
first_size=$(head -n1 out.txt | cut -f2)
[ "$second" = "$first_size" ] || fail "list: second offset $second after size $first_size"
expect_ok "list --filter" list pics.lzh --filter N/S
[ "$(cut -f3 out.txt | tr '\n' ' ')" = "NOISE.BIN SMALL.BMP " ] || fail "list --filter: $(cat out.txt)"
expect_ok "list --filter empty" list pics.lzh --filter ""
[ ! -s out.txt ] || fail "list --filter \"\" printed: $(cat out.txt)"
expect_failure "list of a missing file" "cannot be opened" list none.lzh
run list pics.lzh --filter
[ "$code" -eq 2 ] || fail "list --filter without TEXT: exit $code"

expect_ok "test" test pics.lzh
grep -q '^3 members' out.txt || fail "test: $(cat out.txt)"
if command -v lhasa >/dev/null; then lhasa t pics.lzh >/dev/null 2>&1 || fail "lhasa t"; fi

mkdir to
expect_ok "extract" extract pics.lzh text.txt NOISE.BIN --to to
cmp -s to/text.txt text.txt || fail "extract: text.txt differs"
cmp -s to/NOISE.BIN noise.bin || fail "extract: NOISE.BIN differs"
rm to/*
cp pics.lzh before.lzh
expect_failure "extract of a missing member" "no member of that name" extract pics.lzh TEXT.TXT NONE.BMP --to to
[ -z "$(ls -A to)" ] || fail "failed extract left: $(ls -A to)"
expect_failure "extract of an unsafe name" "outside the target folder" extract pics.lzh ../TEXT.TXT --to to
[ -z "$(ls -A to)" ] || fail "refused extract left: $(ls -A to)"

expect_failure "extract to a missing folder" "no such folder" extract pics.lzh TEXT.TXT --to none
expect_failure "add of a missing file" "cannot be opened" add pics.lzh text.txt missing.bmp
cmp -s pics.lzh before.lzh || fail "failed add changed the archive"
expect_failure "delete of a missing member" "no member of that name" delete pics.lzh SMALL.BMP NONE.BMP
cmp -s pics.lzh before.lzh || fail "failed delete changed the archive"
expect_ok "delete" delete pics.lzh small.bmp some/dir/noise.bin
expect_ok "list after delete" list pics.lzh
[ "$(cut -f3 out.txt | tr '\n' ' ')" = "TEXT.TXT " ] || fail "after delete: $(cat out.txt)"

head -c 200 pics.lzh >cut.lzh
expect_failure "test of a cut archive" "past the end" test cut.lzh

# Level-2 headers, as most packers write them: read, refused for changes, and
# rewritten as level 0.
if command -v jlha >/dev/null; then
  jlha a2q level2.lzh text.txt noise.bin >/dev/null
  expect_ok "test of level 2" test level2.lzh
  expect_failure "add to level 2" "level 1 or 2" add level2.lzh Small.bmp
  expect_ok "level0" level0 level2.lzh
  grep -qx "2 member headers rewritten as level 0" out.txt || fail "level0 said: $(cat out.txt)"
  [ "$(od -An -tu1 -j20 -N1 level2.lzh | tr -d ' ')" = 0 ] || fail "level0 left another level"
  ! command -v lhasa >/dev/null || lhasa t level2.lzh >/dev/null || fail "lhasa t of the rewrite"
  expect_ok "add after level0" add level2.lzh Small.bmp
  expect_ok "level0 of level 0" level0 level2.lzh
  grep -q "level 0 already" out.txt || fail "level0 of level 0 said: $(cat out.txt)"
fi
[ "$(ls -A | grep -c '~')" = 0 ] || fail "temporary files left: $(ls -A)"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "pibrel archive commands: all cases passed"
