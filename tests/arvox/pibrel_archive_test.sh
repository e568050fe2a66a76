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
# Each file gets the name as stored, whatever the spelling typed.
expect_ok "extract" extract pics.lzh TEXT.txt NOISE.BIN --to to
[ "$(ls to | tr '\n' ' ')" = "noise.bin text.txt " ] || fail "extract wrote: $(ls to)"
cmp -s to/text.txt text.txt || fail "extract: text.txt differs"
cmp -s to/noise.bin noise.bin || fail "extract: noise.bin differs"
# An existing file is kept unless --force: nothing is written, the file is
# named, and --force replaces it.
echo mine >to/text.txt
rm to/noise.bin
expect_failure "extract over a file" "extract: text.txt: the file exists already (--force replaces it)" \
  extract pics.lzh NOISE.BIN TEXT.TXT --to to
[ "$(cat to/text.txt)" = mine ] || fail "refused extract replaced text.txt"
[ "$(ls to)" = text.txt ] || fail "refused extract wrote: $(ls to)"
# A link that points nowhere is in the way too (Wine does not see such links).
if [ ${#pibrel[@]} = 1 ]; then
  ln -s nowhere to/noise.bin
  expect_failure "extract over a link" "noise.bin: the file exists already" extract pics.lzh NOISE.BIN --to to
  rm to/noise.bin
fi
expect_ok "extract --force" extract pics.lzh --force text.txt --to to
cmp -s to/text.txt text.txt || fail "extract --force: text.txt differs"
rm to/*
(cd to && "${pibrel[@]}" extract ../pics.lzh text.txt >/dev/null 2>&1 &&
  ! "${pibrel[@]}" extract ../pics.lzh text.txt 2>/dev/null) || fail "extract into the current directory"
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
# rewritten in the editor's form; a name the editor's list cannot show whole
# is refused by name, and nothing changes.
if command -v jlha >/dev/null; then
  jlha a2q level2.lzh text.txt noise.bin >/dev/null
  expect_ok "test of level 2" test level2.lzh
  expect_failure "add to level 2" "pibrel level0" add level2.lzh Small.bmp
  expect_ok "level0" level0 level2.lzh
  grep -qx "rewritten in the editor's form: 1 header rewritten as level 0, 1 member repacked" \
    out.txt || fail "level0 said: $(cat out.txt)"
  [ "$(od -An -tu1 -j20 -N1 level2.lzh | tr -d ' ')" = 0 ] || fail "level0 left another level"
  ! command -v lhasa >/dev/null || lhasa t level2.lzh >/dev/null || fail "lhasa t of the rewrite"
  expect_ok "add after level0" add level2.lzh Small.bmp
  cp level2.lzh before.lzh
  expect_ok "level0 of the editor's form" level0 level2.lzh
  grep -qx "the archive is in the editor's form already" out.txt ||
    fail "level0 of the editor's form said: $(cat out.txt)"
  cmp -s level2.lzh before.lzh || fail "level0 changed an archive in the editor's form"

  long=a_name_of_thirty-nine_bytes_in_all_.bmp
  cp Small.bmp "$long"
  jlha a2q long.lzh text.txt "$long" >/dev/null
  cp long.lzh before.lzh
  expect_failure "level0 of a long name" "member $long: " level0 long.lzh
  grep -qF "38 bytes" err.txt || fail "level0 of a long name said: $(cat err.txt)"
  cmp -s long.lzh before.lzh || fail "a refused level0 changed the archive"
  rm -f "$long" long.lzh before.lzh
fi
# Members in folders, as jlha packs real folders: written into their folders
# as lhasa writes them, all in one call and one by one (typed with "/" too),
# an existing file in a folder kept; then in the editor's form, a changed
# file put back by its relative path with --folders, in its place.
if command -v jlha >/dev/null && command -v lhasa >/dev/null; then
  mkdir -p tree/art/deep
  cp text.txt tree/art/deep/Sky.bmp && cp noise.bin tree/art/two.bmp && cp Small.bmp tree/top.bmp
  (cd tree && jlha a2q ../folders.lzh art top.bmp >/dev/null)
  mkdir theirs ours one
  (cd theirs && lhasa xq ../folders.lzh) || fail "lhasa x of folders"
  expect_ok "list of folders" list folders.lzh
  cut -f3 out.txt >names.txt
  [ "$(sort names.txt | tr '\n' ' ')" = 'ART\DEEP\SKY.BMP ART\TWO.BMP TOP.BMP ' ] ||
    fail "list of folders: $(cat out.txt)"
  # shellcheck disable=SC2046 # the names hold no blank
  expect_ok "extract of every member in folders" extract folders.lzh $(cat names.txt) --to ours
  diff -r theirs ours >/dev/null || fail "extract in folders differs: $(cd ours && find . | sort)"
  expect_ok "extract of one member in a folder" extract folders.lzh art/deep/sky.bmp --to one
  [ "$(cd one && find . -type f)" = ./art/deep/Sky.bmp ] || fail "extract of one: $(cd one && find .)"
  cmp -s one/art/deep/Sky.bmp text.txt || fail "extract of one: bytes differ"
  expect_failure "extract over a file in a folder" 'art\deep\Sky.bmp: the file exists already' \
    extract folders.lzh 'ART\DEEP\SKY.BMP' 'TOP.BMP' --to one
  [ "$(cd one && find . -type f)" = ./art/deep/Sky.bmp ] || fail "refused extract wrote: $(cd one && find .)"
  expect_ok "level0 with folders" level0 folders.lzh
  cp text.txt ours/art/two.bmp
  (cd ours && "${pibrel[@]}" add ../folders.lzh --folders art/two.bmp) || fail "add --folders"
  expect_ok "list after add --folders" list folders.lzh
  cut -f3 out.txt | cmp -s - names.txt || fail "add --folders moved or renamed: $(cat out.txt)"
  mkdir after
  (cd after && lhasa xq ../folders.lzh) || fail "lhasa x after add --folders"
  diff -r ours after >/dev/null || fail "lhasa x after add --folders: $(cd after && find . | sort)"
  rm -rf tree theirs ours one after folders.lzh names.txt
fi
[ "$(ls -A | grep -c '~')" = 0 ] || fail "temporary files left: $(ls -A)"

# member_header NAME PACKED SIZE [METHOD]: the level-0 header of a member
# (-lh0- unless told) with those sizes (hex, 8 digits) and the CRC of zero
# bytes, as a hostile or another tool could write it.
member_header() {
  local name=$1 packed=$2 size=$3 method=${4:--lh0-} bytes=() i sum=0
  bytes+=($((22 + ${#name})) 0)
  for ((i = 0; i < 5; i++)); do bytes+=("$(printf '%d' "'${method:$i:1}")"); done
  for i in 6 4 2 0; do bytes+=($((16#${packed:$i:2}))); done
  for i in 6 4 2 0; do bytes+=($((16#${size:$i:2}))); done
  for c in 0 0 0 0 32 0 ${#name}; do bytes+=("$c"); done   # time, attribute, level, length
  for ((i = 0; i < ${#name}; i++)); do bytes+=("$(printf '%d' "'${name:$i:1}")"); done
  bytes+=(0 0)                                             # CRC of zero bytes
  for ((i = 2; i < ${#bytes[@]}; i++)); do sum=$(((sum + bytes[i]) & 255)); done
  bytes[1]=$sum
  for b in "${bytes[@]}"; do printf "\\x$(printf %02x "$b")"; done
}

# member_archive FILE NAME SIZE [PACKED [METHOD]]: an archive of one member
# that declares SIZE bytes and holds PACKED of them (default none, as a
# hostile tool could write it); the end mark follows the header.
member_archive() {
  { member_header "$2" "${4:-00000000}" "$3" "${5:-}"; printf '\x00'; } >"$1"
}

# A name that would forge a second entry and clear the screen: one line, escaped.
member_archive forged.lzh $'README.TXT\n0\t999\t../../ETC/EVIL\e[2J' 00000000
expect_ok "list of a forged name" list forged.lzh
[ "$(wc -l <out.txt)" = 1 ] && [ "$(cut -f3 out.txt)" = 'README.TXT\x0A0\x09999\x09../../ETC/EVIL\x1B[2J' ] ||
  fail "list of a forged name: $(cat -A out.txt)"

# A method not read: test and extract name the member and the method, and
# extract writes nothing.
member_archive lh3.lzh OLD.TXT 00000000 00000000 -lh3-
expect_failure "test of a method not read" "lh3.lzh: OLD.TXT (-lh3-): The member is packed with a method" test lh3.lzh
expect_failure "extract of a method not read" "extract: OLD.TXT (-lh3-): The member is packed with a method" extract lh3.lzh OLD.TXT
[ ! -e OLD.TXT ] || fail "refused extract wrote OLD.TXT"

# A file that starts with 0 but is no archive (an icon) is refused, unchanged.
printf '\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00' >icon.ico
cp icon.ico icon.before
expect_failure "add to an icon" "not an LZH archive" add icon.ico text.txt
cmp -s icon.ico icon.before || fail "add changed the icon"

# A folder in the way of one member: no file written.
mkdir -p some/noise.bin
cp pics.lzh full.lzh
expect_ok "add back" add full.lzh noise.bin Small.bmp
expect_failure "extract with a folder in the way" "put in place" extract full.lzh text.txt noise.bin --to some
[ "$(ls -A some)" = noise.bin ] || fail "failed extract left: $(ls -A some)"

# A file of the user's beside the archive is never the tool's to remove.
echo mine >full.lzh.~pibrel
expect_failure "delete of a missing member" "no member of that name" delete full.lzh NONE.BMP
expect_ok "delete of two members" delete full.lzh text.txt SMALL.BMP
[ "$(cat full.lzh.~pibrel)" = mine ] || fail "delete touched full.lzh.~pibrel"
rm full.lzh.~pibrel

# The archive's mode stays, seen from this side of the file, under Wine too,
# for another user's archive and then for the tool's own (the first update
# under Wine makes it the Wine user's, and Wine gave the group the owner's
# rights when the owner named was its own user). A native tool run by root
# keeps the owner. A readable archive stays readable, never more.
for mode in 600 644; do
  cp full.lzh private.lzh
  chmod "$mode" private.lzh
  [ "$(id -u)" = 0 ] && chown 1234:5678 private.lzh
  expect_ok "add to a $mode archive" add private.lzh text.txt
  [ "$(stat -c %a private.lzh)" = "$mode" ] || fail "add made a $mode archive $(stat -c %a private.lzh)"
  expect_ok "delete from a $mode archive" delete private.lzh text.txt
  expect_ok "add to the $mode archive again" add private.lzh text.txt
  [ "$(stat -c %a private.lzh)" = "$mode" ] || fail "updates made a $mode archive $(stat -c %a private.lzh)"
  if [ ${#pibrel[@]} -eq 1 ] && [ "$(id -u)" = 0 ]; then
    [ "$(stat -c %u:%g private.lzh)" = 1234:5678 ] || fail "owner became $(stat -c %u:%g private.lzh)"
  fi
done

# Through a link the file it points to is updated, and the link stays.
cp full.lzh real.lzh
ln -s real.lzh link.lzh
expect_ok "add through a link" add link.lzh text.txt
[ -L link.lzh ] || fail "add through a link made it a file"
"${pibrel[@]}" list real.lzh | grep -q TEXT.TXT || fail "add through a link left its target"
rm link.lzh real.lzh
# A link that leads nowhere is kept, and said to be no archive to open (not
# "in use": trying again would not help).
ln -s gone.lzh link.lzh
expect_failure "add through a link to nothing" "cannot be opened" add link.lzh text.txt
[ -L link.lzh ] && [ ! -e gone.lzh ] || fail "add through a link to nothing changed it"
rm link.lzh

# Nothing planted at ARCHIVE.~lock, a link or a file, locks the author out.
echo mine >victim.txt
for planted in link file; do
  rm -f full.lzh.~lock
  if [ $planted = link ]; then ln -s victim.txt full.lzh.~lock; else echo planted >full.lzh.~lock; fi
  expect_ok "add beside a planted $planted" add full.lzh text.txt
done
[ "$(cat victim.txt)" = mine ] && [ "$(cat full.lzh.~lock)" = planted ] || fail "planted lock touched"
rm -f full.lzh.~lock victim.txt

# Names that Windows would write otherwise ("X." as "X"), both ways.
printf x >'x.'
printf x >'x '
for name in 'x.' 'x '; do
  expect_failure "add of \"$name\"" "ends in a dot or a blank" add full.lzh "$name"
  member_archive dotted.lzh "X${name:1}" 00000000
  expect_failure "extract of \"X${name:1}\"" "ends in a dot or a blank" extract dotted.lzh "X${name:1}" --to to
done
[ -z "$(ls -A to)" ] || fail "refused extract wrote: $(ls -A to)"
rm -f 'x.' 'x ' dotted.lzh

# An add killed outright leaves its new file; the next update of that
# archive removes it, and only it.
head -c 20000000 /dev/urandom >large.bin
echo mine >killed.lzh.~2
"${pibrel[@]}" add killed.lzh large.bin >/dev/null 2>&1 &
adding=$!
for _ in $(seq 1 600); do [ -e killed.lzh.~1 ] && break; sleep 0.05; done
kill -KILL $adding
wait $adding
[ -e killed.lzh.~1 ] || fail "the killed add left no new file to find"
expect_ok "add after a killed one" add killed.lzh Small.bmp
[ "$(ls -A | grep '^killed.lzh' | tr '\n' ' ')" = "killed.lzh killed.lzh.~2 " ] ||
  fail "after a killed add: $(ls -A | grep '^killed')"
rm -f killed.lzh killed.lzh.~2

# Two adds started together, on a new archive and on an existing one: each
# archive holds both members and passes lhasa, or one add was refused as "in
# use" and the archive holds the other. Fewer rounds under a runner (Wine),
# where the second add is a native pibrel when NATIVE_PIBREL names one.
head -c 20000 /dev/urandom >one.bin
head -c 20000 /dev/urandom >two.bin
# On an existing archive the Windows tool spells it in another case or
# reaches it through a link: one file, so one lock.
rounds=100
[ ${#pibrel[@]} -gt 1 ] && rounds=8
other=("${pibrel[@]}")
[ -x "${NATIVE_PIBREL:-}" ] && other=("$NATIVE_PIBREL")
ln -s race.lzh racelink.lzh
for round in $(seq 1 "$rounds"); do
  rm -f race.lzh
  expected=
  spelled=race.lzh
  if [ $((round % 2)) = 0 ]; then
    "${pibrel[@]}" add race.lzh Small.bmp >/dev/null 2>&1
    expected=SMALL.BMP
    if [ ${#pibrel[@]} -gt 1 ]; then
      spelled=RACE.LZH
      [ $((round % 4)) = 0 ] && spelled=RACELINK.LZH
    fi
  fi
  "${pibrel[@]}" add "$spelled" one.bin >race1 2>&1 &
  first=$!
  "${other[@]}" add race.lzh two.bin >race2 2>&1 &
  second=$!
  wait $first
  code1=$?
  wait $second
  code2=$?
  for pair in "$code1 race1 ONE.BIN" "$code2 race2 TWO.BIN"; do
    set -- $pair
    if [ "$1" = 0 ]; then
      expected="$expected $3"
    elif ! grep -q "in use" "$2"; then
      fail "race $round: add of $3 exit $1: $(cat "$2")"
    fi
  done
  listed=$("${pibrel[@]}" list race.lzh | tr -d '\r' | cut -f3 | sort | tr '\n' ' ')
  want=$(echo $expected | tr ' ' '\n' | sort | tr '\n' ' ')
  [ "$listed" = "$want" ] || fail "race $round: holds \"$listed\", not \"$want\""
  if command -v lhasa >/dev/null; then lhasa t race.lzh >/dev/null 2>&1 || fail "race $round: lhasa t"; fi
done
[ -L racelink.lzh ] || fail "races made the link a file"
rm racelink.lzh
[ "$(ls -A | grep -c '~')" = 0 ] || fail "temporary files left: $(ls -A)"

# An archive past 2 GiB (sparse here): the Windows tool reads and changes it
# with 64-bit positions, not only its first member.
if [ ${#pibrel[@]} -gt 1 ]; then
  { member_header BIG.BIN 80000010 80000010; } >huge.lzh
  truncate -s +$((0x80000010)) huge.lzh
  { member_header SMALL.BIN 00000004 00000004; printf '\x00\x00\x00\x00\x00'; } >>huge.lzh
  expect_ok "test past 2 GiB" test huge.lzh
  grep -q '^2 members' out.txt || fail "test past 2 GiB: $(cat out.txt)"
  expect_ok "delete past 2 GiB" delete huge.lzh BIG.BIN
  [ "$("${pibrel[@]}" list huge.lzh | tr -d '\r' | cut -f3)" = SMALL.BIN ] || fail "delete past 2 GiB left: $(ls -l huge.lzh)"
  rm -f huge.lzh
fi

# What only a native pibrel meets: hostile files to add, signals, small disks.
if [ ${#pibrel[@]} -eq 1 ]; then
  cp full.lzh before.lzh
  mkfifo pipe.bmp
  printf x >$'line\nbreak.bmp'
  printf x >CON
  for item in "pipe.bmp:no regular file" "some:no regular file" "/dev/zero:no regular file" \
              "/proc/self/status:changed while it was read" $'line\nbreak.bmp:a control character' \
              "CON:a device name"; do
    expect_failure "add of ${item%%:*}" "${item#*:}" add full.lzh "${item%%:*}"
  done
  cmp -s full.lzh before.lzh || fail "refused adds changed the archive"

  # interrupt SIGNAL COMMAND...: runs pibrel COMMAND..., sends it SIGNAL a
  # moment later and checks that it ended on the signal.
  interrupt() {
    local signal=$1 running code
    shift
    "${pibrel[@]}" "$@" >/dev/null 2>&1 &
    running=$!
    sleep 0.3
    kill -"$signal" $running
    wait $running
    code=$?
    [ "$code" -gt 128 ] || fail "$1 interrupted by SIG$signal: exit $code"
  }

  # Interrupted adds remove their new file and leave the archive as it was,
  # whatever signal from outside ends them.
  for signal in INT TERM HUP PIPE QUIT ALRM USR1 USR2; do
    interrupt "$signal" add full.lzh large.bin
    cmp -s full.lzh before.lzh || fail "SIG$signal changed the archive"
    [ "$(ls -A | grep -c '~')" = 0 ] || fail "SIG$signal left: $(ls -A | grep '~')"
  done
  # end_extraction SIGNAL DIR ARGS...: runs pibrel extract ARGS --to DIR and
  # sends it SIGNAL once its first file is in DIR.
  end_extraction() {
    local signal=$1 folder=$2 extracting
    shift 2
    mkdir -p "$folder"
    "${pibrel[@]}" extract "$@" --to "$folder" >/dev/null 2>&1 &
    extracting=$!
    for _ in $(seq 1 600); do [ -n "$(ls -A "$folder")" ] && break; sleep 0.01; done
    kill -"$signal" $extracting
    wait $extracting
  }

  # So does an extraction ended by a closed terminal.
  expect_ok "add of a large file" add large.lzh large.bin
  end_extraction HUP hung large.lzh large.bin
  [ -z "$(ls -A hung)" ] || fail "extraction ended by SIGHUP left: $(ls -A hung)"
  # What a SIGKILL leaves of an extraction (200 MiB of zeros, stored, in a
  # sparse archive) is no author's file: the next extraction replaces it
  # without --force.
  member_archive zeros.lzh ZEROS.BIN 0c800000 0c800000
  head -c -1 zeros.lzh >cut.lzh
  truncate -s +200M cut.lzh
  printf '\x00' >>cut.lzh
  # While an extraction writes its file, a second one of that member into the
  # same folder takes it for a file that is there, not for a dead one's.
  mkdir racing
  "${pibrel[@]}" extract cut.lzh ZEROS.BIN --to racing >/dev/null 2>&1 &
  extracting=$!
  for _ in $(seq 1 600); do [ -n "$(ls -A racing)" ] && break; sleep 0.01; done
  expect_failure "extract beside a running one" "the file exists already" \
    extract cut.lzh ZEROS.BIN --to racing
  wait $extracting || fail "the running extraction failed"
  cmp -s racing/ZEROS.BIN <(head -c 209715200 /dev/zero) || fail "the running extraction's file"
  rm -rf racing
  end_extraction KILL killed cut.lzh ZEROS.BIN
  expect_ok "extract over a killed extraction's file" extract cut.lzh ZEROS.BIN --to killed
  cmp -s killed/ZEROS.BIN <(head -c 209715200 /dev/zero) || fail "killed extraction not replaced"
  rm -rf killed cut.lzh zeros.lzh

  # An interrupted extraction leaves nothing it made: neither the members
  # written nor the one being written, nor the folders made for them; a
  # folder that was there stays. The second member is 1 GiB of zeros, stored,
  # in a sparse archive, so that the signal finds it being written.
  mkdir -p ART/DEEP && cp Small.bmp ART/DEEP/
  expect_ok "add of a small member" add --folders twice.lzh ART/DEEP/Small.bmp
  head -c -1 twice.lzh >slow.lzh
  member_archive big.lzh 'BIG\NEW\ZEROS.BIN' 40000000 40000000
  head -c -1 big.lzh >>slow.lzh
  truncate -s +1G slow.lzh
  printf '\x00' >>slow.lzh
  for signal in INT TERM; do
    rm -rf slow && mkdir -p slow/BIG
    interrupt "$signal" extract slow.lzh 'ART\DEEP\Small.bmp' 'BIG\NEW\ZEROS.BIN' --to slow
    [ "$(cd slow && find . | sort | tr '\n' ' ')" = ". ./BIG " ] ||
      fail "extract interrupted by SIG$signal left: $(cd slow && find .)"
  done
  rm -rf slow slow.lzh twice.lzh big.lzh ART

  if [ -n "${ARVOX_SMALL_DISK:-}" ]; then
    member_archive big.lzh BIG.BIN ffffffff
    expect_failure "extract of a 4 GiB member" "not enough free space" extract big.lzh BIG.BIN --to "$ARVOX_SMALL_DISK"
    [ -z "$(ls -A "$ARVOX_SMALL_DISK")" ] || fail "refused extract wrote: $(ls -A "$ARVOX_SMALL_DISK")"
  fi
  # A folder the user may not write in, for a user other than root.
  if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    mkdir locked
    chmod 755 "$work" locked
    chmod 644 text.txt
    pibrel_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "${pibrel[@]}")
    "${pibrel_user[@]}" add locked/new.lzh text.txt >out 2>err
    [ $? = 1 ] && grep -q "Permission denied" err || fail "add in a locked folder: $(cat err)"
  fi
  if [ -n "${ARVOX_READ_ONLY_DISK:-}" ]; then
    expect_failure "add on a read-only disk" "read-only" add "$ARVOX_READ_ONLY_DISK/new.lzh" text.txt
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "pibrel archive commands: all cases passed"
