#!/usr/bin/env bash
# pibrel_input_test.sh PIBREL...: what the real pibrel (PIBREL may be a runner
# followed by the program) makes of files that are no archive, of folders,
# devices and pipes, and of a self-extracting program: exit code, a word in
# stderr, and the file left as it was. Cases that need Unix files or bytes
# above 127 run only without a runner.
set -u
pibrel=("$@")
native=0
[ ${#pibrel[@]} -eq 1 ] && native=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

# check CODE WORD FILE ARGS...: pibrel ARGS exits CODE within 20 s, with WORD
# in stderr (or no stderr for "-") and no word of "end mark"; FILE (if any)
# is unchanged.
check() {
  local want=$1 word=$2 file=$3
  shift 3
  [ -f "$file" ] && cp "$file" before.bin
  timeout 20 "${pibrel[@]}" "$@" </dev/null >stdout 2>stderr
  local code=$?
  tr -d '\r' <stdout >out.txt
  tr -d '\r' <stderr >err.txt
  [ "$code" = "$want" ] || fail "$*: exit $code, not $want: $(cat err.txt)"
  if [ "$word" = - ]; then
    [ ! -s err.txt ] || fail "$*: stderr $(cat err.txt)"
  else
    grep -qF -- "$word" err.txt || fail "$*: stderr lacks \"$word\": $(cat err.txt)"
  fi
  ! grep -q "end mark" err.txt || fail "$*: told of an end mark: $(cat err.txt)"
  if [ -f "$file" ] && ! cmp -s "$file" before.bin; then fail "$*: changed $file"; fi
}

no="not an LZH archive"
for i in $(seq 1 400); do echo "line $i"; done >text.txt
"${pibrel[@]}" add real.lzh text.txt >/dev/null 2>&1 || fail "add real.lzh"
mkdir folder out
: >empty.lzh
printf '\0' >mark.lzh
printf 'thirty bytes of text, no LZH\n' >short.txt
{ printf '\xff\xd8\xff\xe0\0\x10JFIF\0'; head -c 300 text.txt; } >photo.jpg
{ printf '\x89PNG\r\n\x1a\n'; head -c 300 text.txt; } >image.png
printf '\0\0\1\0\1\0\20\20\0\0\1\0\40\0\150\4\0\0' >icon.ico
head -c 4000 /dev/urandom >random.bin
# A self-extracting program: a stub (with a stray "-lh5-") before the archive.
{ printf 'MZ\x90\0stub -lh5- code '; head -c 600 text.txt; cat real.lzh; } >sfx.exe

# The editor's view: an empty archive lists nothing; a file under one header
# block that holds no member is said to be none; a longer one is one row.
check 0 - empty.lzh list empty.lzh
[ ! -s out.txt ] || fail "list of an empty file printed: $(cat out.txt)"
check 0 - mark.lzh list mark.lzh
check 1 "$no" short.txt list short.txt
check 1 "$no" folder list folder
check 0 - photo.jpg list photo.jpg
[ "$(cut -f1,2 out.txt)" = "0	$(wc -c <photo.jpg | tr -d ' ')" ] || fail "list of a picture: $(cat out.txt)"
check 0 - sfx.exe list sfx.exe
[ "$(wc -l <out.txt)" = 1 ] && [ "$(cut -f3 out.txt)" = SFX.EXE ] || fail "list of sfx.exe: $(cat out.txt)"

# The library's view: what holds no member header is no archive.
for file in short.txt photo.jpg image.png icon.ico random.bin folder; do
  check 1 "$no" "$file" test "$file"
  check 1 "$no" "$file" extract "$file" TEXT.TXT --to out
  check 1 "$no" "$file" level0 "$file"
  check 1 "$no" "$file" add "$file" text.txt
  check 1 "$no" "$file" delete "$file" TEXT.TXT
done
[ -z "$(ls -A out)" ] || fail "refused extracts wrote: $(ls -A out)"
check 0 - empty.lzh test empty.lzh
check 0 - mark.lzh test mark.lzh

# A self-extracting program is read, and never rewritten without its program.
check 0 - sfx.exe test sfx.exe
grep -q '^1 members' out.txt || fail "test of sfx.exe: $(cat out.txt)"
check 0 - sfx.exe extract sfx.exe TEXT.TXT --to out
cmp -s out/text.txt text.txt || fail "extract from sfx.exe"
for command in "add sfx.exe text.txt" "delete sfx.exe TEXT.TXT" "level0 sfx.exe"; do
  check 1 "self-extracting program" sfx.exe $command
done
if command -v lhasa >/dev/null; then lhasa t sfx.exe >/dev/null 2>&1 || fail "lhasa t sfx.exe"; fi

# Devices and pipes are refused at once, never waited on, under Wine too
# (which shows them by name as files): a pipe with no writer, whose open
# would wait, one that a writer holds open and never writes to, whose read
# would wait, and devices that give nothing or never end.
mkfifo pipe.lzh held.lzh
mkdir none
exec 3<>held.lzh
for file in pipe.lzh held.lzh /dev/null /dev/zero; do
  for command in list test level0 "extract TEXT.TXT --to none" "delete X"; do
    set -- $command
    check 1 "$no" "$file" "$1" "$file" "${@:2}"
  done
  check 1 "no regular file" real.lzh add real.lzh "$file"
done
exec 3>&-
[ -z "$(ls -A none)" ] || fail "refused extracts wrote: $(ls -A none)"

if [ "$native" = 1 ]; then
  # Bytes that 8-bit terminals take for control sequences are escaped.
  name=$'CSI\x9b2J\x9d0;x\x90.TXT'
  printf x >"$name"
  "${pibrel[@]}" add csi.lzh "$name" >/dev/null 2>&1 || fail "add of $name"
  check 0 - csi.lzh list csi.lzh
  [ "$(cut -f3 out.txt)" = 'CSI\x9B2J\x9D0;X\x90.TXT' ] || fail "list of CSI: $(cat -A out.txt)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "pibrel input rules: all cases passed"
