#!/bin/sh
# A page with a character the CHM's encoding lacks stops the help build,
# naming the page, the line that holds the character, and the character.
set -eu
tools=${1:?usage: help_build_bad_character.sh TOOLS_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
printf 'charset=GBK\n' > "$work/src/toc.hhc"
printf '[OPTIONS]\n' > "$work/src/help.hhp"
{
  printf '<meta charset=utf-8>\n'
  for n in 2 3 4 5 6 7 8 9 10 11; do printf '第%s行\n' "$n"; done
  printf '第12行 😀\n第13行\n'
} > "$work/src/page.html"
if cmake -DSOURCE="$work/src" -DWORK="$work/out" -DCHMCMD=true -DICONV="$(command -v iconv)" \
     -DENCODING=GBK -DOUTPUT="$work/help.chm" -P "$tools/compile_help.cmake" > "$work/log" 2>&1; then
  echo "the build went on past a character GBK lacks"; exit 1
fi
said=$(tr -s ' \n' '  ' < "$work/log")
case $said in
  *"$work/src/page.html has a character"*'at line 12, "😀"'*) ;;
  *) echo "the message does not name the page, line 12 and the character:"; cat "$work/log"; exit 1 ;;
esac
