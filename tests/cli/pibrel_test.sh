#!/usr/bin/env bash
# pibrel_test.sh [--ascii] PIBREL...: runs the real pibrel (PIBREL may be a
# runner followed by the program) and checks its stdout, stderr and exit code.
# --ascii leaves out the cases with bytes above 127, which a runner may recode.
set -u
ascii=0
if [ "${1:-}" = --ascii ]; then ascii=1; shift; fi
pibrel=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: pibrel $1" >&2
  shift
  printf '  %s\n' "$@" >&2
  failures=$((failures + 1))
}

run() {
  "${pibrel[@]}" "$@" >"$work/out" 2>"$work/err"
  code=$?
}

# expect CODE STDOUT STDERR ARGS...: the exact exit code and texts; each text
# is followed by one line break on output, an empty text means no output.
expect() {
  local want_code=$1 want_out=$2 want_err=$3
  shift 3
  run "$@"
  [ -n "$want_out" ] && want_out+=$'\n'
  [ -n "$want_err" ] && want_err+=$'\n'
  printf '%s' "$want_out" >"$work/want_out"
  printf '%s' "$want_err" >"$work/want_err"
  if [ "$code" != "$want_code" ] || ! cmp -s "$work/out" "$work/want_out" ||
     ! cmp -s "$work/err" "$work/want_err"; then
    fail "$*" "exit $code (want $want_code)" "stdout: $(cat -A "$work/out")" \
         "want:   $(cat -A "$work/want_out")" "stderr: $(cat -A "$work/err")"
  fi
}

# expect_usage ARGS...: exit 2, nothing on stdout, one line on stderr naming pibrel.
expect_usage() {
  run "$@"
  if [ "$code" != 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" != 1 ] ||
     ! grep -q '^pibrel' "$work/err"; then
    fail "$*" "exit $code (want 2)" "stdout: $(cat -A "$work/out")" "stderr: $(cat -A "$work/err")"
  fi
}

# expect_help FIRST-LINE ARGS...: exit 0, help on stdout starting with FIRST-LINE.
expect_help() {
  local first=$1
  shift
  run "$@"
  if [ "$code" != 0 ] || [ "$(head -n 1 "$work/out")" != "$first" ] || [ -s "$work/err" ]; then
    fail "$*" "exit $code (want 0)" "first line: $(head -n 1 "$work/out")" "want: $first"
  fi
}

json() {  # the parse output for the given values, in key order
  printf '{"archive":"%s","selection":"%s","paletteLevels":%s,"extraColours":%s,"flags":%s,"advanceRate":%s,"transparentRed":%s,"transparentGreen":%s,"transparentBlue":%s,"transparentIndex":%s,"macro":"%s"}' "$@"
}

x() { printf "%${1}s" '' | tr ' ' "${2:-x}"; }  # N copies of a character

too_long=$'The embedded window control string is too long.\nPlease reduce the size of the file selection string and/or the macro string.'
too_many='Too many colors selected for dithering. You may only select up to 236 colors'

# parse
expect 0 "$(json PICS.LZH BIRD 6 0 1 100 255 0 0 13 '')" '' parse '!PICS.LZH;BIRD;6/0/1/100/255/0/0'
expect 0 "$(json PICS.LZH BIRD 6 0 0 0 256 0 0 0 'A(1,2)')" '' parse 'PICS;BIRD;;;A(1~2)'
expect 0 "$(json A.LZH AB 0 0 0 0 256 0 0 0 '6')" '' parse '!A.LZH;AB;C;6'
expect 0 "$(json A.LZH S 1 2 3 4 5 6 7 0 'M')" '' parse '!A.LZH;S;1/2/3/4/5/6/7/8/9;;M'
expect 0 "$(json A.LZH S 0 1 4464 65535 65535 0 0 13 '')" '' parse '!A.LZH;S;65536/65537/70000/65535/65535'
expect 0 "$(json '' X 6 0 0 0 256 0 0 0 '')" '' parse "$(x 140 A);X"
expect 0 "$(json A.LZH "$(x 199 S)" 5 0 0 0 256 0 0 0 '')" '' parse "A.LZH;$(x 250 S);5"
expect 0 "$(json .LZH '' 6 0 0 0 256 0 0 0 '')" '' parse ''
expect 0 "$(json --help.LZH '' 6 0 0 0 256 0 0 0 '')" '' parse -- --help
# JSON escapes: the quote, the backslash and control characters.
expect 0 "$(json 'A\"B.LZH' 'C\\D' 6 0 0 0 256 0 0 0 'x\t\u0001\n,')" '' \
       parse $'A"B.LZH;C\\D;;;x\t\x01\n~'
if [ $ascii = 0 ]; then
  expect 0 "$(json $'\xc9T\xc9.LZH' $'\xe9' 6 0 0 0 256 0 0 0 $'\xff')" '' parse $'\xc9T\xc9;\xe9;;;\xff'
fi
expect_usage parse
expect_usage parse A B

# build
expect 0 '!PICS.LZH;BIRD;' '' build --archive PICS.LZH --selection BIRD
expect 0 '!PICS.LZH;BIRD;6/0/1/100/255/0/0;;A(1~2)' '' build --archive PICS.LZH --selection BIRD \
       --flags 1 --advance-rate 100 --colour 13 --macro 'A(1,2)'
expect 0 '!PICS.LZH;BIRD;0/0/0/0' '' build --selection BIRD --archive PICS.LZH --palette-levels 0
expect 0 '!PICS.LZH;;' '' build --archive PICS.LZH --selection '*'
expect 0 '!PICS.LZH;BIRD;6/0/63/0' '' build --archive PICS.LZH --selection BIRD --flags 65535
expect 0 '!P.LZH;S;6/20/0/0' '' build --archive P.LZH --selection S --extra-colours 20
expect 4 '' "$too_many" build --archive P.LZH --selection S --extra-colours 21
expect 4 '' "$too_many" build --archive P.LZH --selection S --palette-levels 65535
expect 0 "!PICS.LZH;BIRD;;;$(x 182)" '' build --archive PICS.LZH --selection BIRD --macro "$(x 182)"
expect 3 '!PICS.LZH;BIRD;' "$too_long" build --archive PICS.LZH --selection BIRD --macro "$(x 183)"
expect 0 "!PICS.LZH;BIRD;;;$(x 26)" '' build --archive PICS.LZH --selection BIRD \
       --buffer-size 100 --macro "$(x 26)"
expect 3 '!PICS.LZH;BIRD;' "$too_long" build --archive PICS.LZH --selection BIRD \
       --buffer-size 100 --macro "$(x 27)"
expect 0 "!PICS.LZH;BIRD;;;$(x 185)" '' build --archive PICS.LZH --selection BIRD \
       --macro "$(x 300)" --preview
expect 0 '!PICS.LZH;BIRD;;;' '' build --archive PICS.LZH --selection BIRD --buffer-size 10 \
       --macro M --preview
expect 0 '!P.LZH;S;6/21/0/0' '' build --archive P.LZH --selection S --extra-colours 21 --preview
expect 0 "!P.LZH;$(x 199 S);" '' build --archive P.LZH --selection "$(x 250 S)" --buffer-size 1000
expect_usage build
expect_usage build --archive P.LZH
expect_usage build --selection S
expect_usage build --archive P.LZH --selection
expect_usage build --archive P.LZH --selection S --colour 17
expect_usage build --archive P.LZH --selection S --flags 65536
expect_usage build --archive P.LZH --selection S --flags -1
expect_usage build --archive P.LZH --selection S --advance-rate ''
expect_usage build --archive P.LZH --selection S --buffer-size 1x
expect_usage build --archive P.LZH --selection S --bogus 1
expect_usage build --archive "$(x 140 A).LZH" --selection S
expect_usage build --archive 'A;B.LZH' --selection S

# match, append, remove
expect 0 1 '' match ABC01.BMP ABC
expect 0 0 '' match ABC01.BMP abc
expect 0 0 '' match ABC01.BMP ABC01.BMPX
expect 0 1 '' match X.BMP 'A//X'
expect 0 0 '' match X.BMP 'A;X'
expect 0 0 '' match X.BMP ''
expect 0 1 '' match '*.BMP' '*'
expect_usage match X.BMP
expect 0 $'appended\tABC/DEF.BMP' '' append ABC DEF.BMP
expect 0 $'appended\tDEF.BMP' '' append '' DEF.BMP
expect 0 $'appended\tABC;X/DEF.BMP' '' append 'ABC;X' DEF.BMP
expect 0 $'already-selected\tABC' '' append ABC ABC01.BMP
expect 0 $'already-selected\t*' '' append '*' DEF.BMP
expect 0 $'appended\t'"$(x 190 Q)/DEF1.BMP" '' append "$(x 190 Q)" DEF1.BMP
expect 0 $'too-long\t'"$(x 190 Q)" '' append "$(x 190 Q)" DEF12.BMP
expect_usage append ABC
expect 0 DEF '' remove ABC/DEF/ABC01 ABC01.BMP
expect 0 'A/' '' remove 'A//' XYZ.BMP
expect 0 '/A' '' remove '/A' XYZ.BMP
expect 0 'AB;Q' '' remove 'AB;Q/ABC' ABC.BMP
expect 0 DEF '' remove abc/DEF ABC01.BMP
run remove / XYZ.BMP  # the empty text still ends its line
[ "$code" = 0 ] && [ "$(od -An -c "$work/out" | tr -d ' ')" = '\n' ] || fail "remove / XYZ.BMP" "$(cat -A "$work/out")"
expect_usage remove ABC

# kind
expect 0 $'1\tphoto' '' kind PIC.JPG
expect 0 $'1\tphoto' '' kind pic.jpg
expect 0 $'2\tpalette' '' kind X.PAL
expect 0 $'3\thotspots' '' kind X.SEG
expect 0 $'4\tmask' '' kind X.MSK
expect 0 $'5\tbitmap' '' kind A.B.BMP
expect 0 $'6\thypergraphic' '' kind .SHG
expect 0 $'0\tunknown' '' kind PIC.JPEG
expect 0 $'0\tunknown' '' kind 'C:\DIR.X\PIC'
expect 0 $'0\tunknown' '' kind PIC
expect_usage kind
expect_usage kind A B

# the command line itself
expect_usage
expect_usage bogus
expect_usage --bogus
expect_help 'usage: pibrel COMMAND ARGUMENTS...' --help
expect_help 'usage: pibrel parse STRING' parse --help
expect_help 'usage: pibrel match NAME SELECTION' match --help
expect_help 'usage: pibrel append SELECTION NAME' append --help
expect_help 'usage: pibrel remove SELECTION NAME' remove --help
expect_help 'usage: pibrel kind NAME' kind --help
expect_help 'usage: pibrel build --archive A --selection S [--palette-levels N] [--extra-colours N] [--flags N] [--advance-rate N] [--colour INDEX] [--macro M] [--buffer-size N] [--preview]' build --help
# "pibrel --help COMMAND" gives the same help as "pibrel COMMAND --help".
for command in parse build match append remove kind list add extract delete test level0; do
  run "$command" --help
  cp "$work/out" "$work/help_after"
  expect_help "$(head -n 1 "$work/help_after")" --help "$command"
  cmp -s "$work/out" "$work/help_after" || fail "--help $command" "differs from $command --help"
done
expect 2 '' 'pibrel: unknown command "bogus" (see pibrel --help)' --help bogus
expect_usage --help parse match

if [ $failures -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
