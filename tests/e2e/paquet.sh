#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies declared, its contents (help, translations,
# desktop entry, icon, AppStream data, manual pages; no stand-in plotvexa), lintian and appstreamcli
# clean, installable by apt (simulated: the test machine stays as it is), and movanu-cli run from
# the unpacked package with a manual page that lists every subcommand.
# Use: paquet.sh BUILD_DIR
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"

rm -f "$build"/movanu_*.deb
cmake --build "$build" --target package >"$work/cpack.txt" 2>&1 || { ko "le paquet ne se construit pas"; cat "$work/cpack.txt"; bilan paquet; exit 1; }
deb=$(ls "$build"/movanu_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] && ok || { ko "pas de .deb"; bilan paquet; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libffms2 libfftw3 libsane1 qt6-qpa-plugins; do
  [[ "$depends" == *"$lib"* ]] && ok || ko "dépendance absente : $lib"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contenu.txt"
for f in usr/bin/movanu usr/bin/movanu-cli usr/bin/orvanel usr/share/applications/movanu.desktop \
  usr/share/icons/hicolor/64x64/apps/movanu.png usr/share/metainfo/org.example.movanu.metainfo.xml \
  usr/share/movanu/help/movanu/index.html usr/share/movanu/help/orvanel/index.html usr/share/movanu/translat.txt \
  usr/share/man/man1/movanu.1.gz usr/share/man/man1/movanu-cli.1.gz usr/share/man/man1/orvanel.1.gz \
  usr/share/doc/movanu/copyright; do
  grep -qx "./$f" "$work/contenu.txt" && ok || ko "absent du paquet : $f"
done
grep -q "plotvexa$" "$work/contenu.txt" && ko "le plotvexa d'essai est dans le paquet" || ok

lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 && ok || { ko "lintian"; cat "$work/lintian.txt"; }
# Its notes too: the programs built with the Debian hardening flags (immediate binding, FORTIFY).
lintian -I "$deb" >"$work/notes.txt" 2>&1
grep -q "hardening-no-" "$work/notes.txt" && { ko "durcissement absent"; grep "hardening-no-" "$work/notes.txt"; } || ok

# The desktop entry and AppStream data in French, English and Spanish.
dpkg -x "$deb" "$work/x"
for cle in "Name[en]" "Name[es]" "Comment[en]" "Comment[es]" "GenericName[en]" "GenericName[es]"; do
  awk -F= -v k="$cle" '$1 == k { trouve = 1 } END { exit !trouve }' "$work/x/usr/share/applications/movanu.desktop" && ok || ko "entrée de bureau sans $cle"
done
desktop-file-validate "$work/x/usr/share/applications/movanu.desktop" >"$work/dfv.txt" 2>&1 && ok || { ko "desktop-file-validate"; cat "$work/dfv.txt"; }
for langue in fr es; do
  grep -q "<summary xml:lang=\"$langue\">" "$work/x/usr/share/metainfo/org.example.movanu.metainfo.xml" && ok || ko "résumé AppStream sans $langue"
  grep -q "<p xml:lang=\"$langue\">" "$work/x/usr/share/metainfo/org.example.movanu.metainfo.xml" && ok || ko "description AppStream sans $langue"
done
grep -q "<screenshot type=\"default\">" "$work/x/usr/share/metainfo/org.example.movanu.metainfo.xml" && ok || ko "AppStream sans capture d'écran"

racine="$work/racine"
dpkg -x "$deb" "$racine"
appstreamcli validate --no-net "$racine/usr/share/metainfo/org.example.movanu.metainfo.xml" >"$work/as.txt" 2>&1 && ok || { ko "appstreamcli"; cat "$work/as.txt"; }
apt-get install -s "$deb" >"$work/apt.txt" 2>&1 && grep -q "^Inst movanu" "$work/apt.txt" && ok || { ko "apt n'installerait pas le paquet"; tail -5 "$work/apt.txt"; }

aide=$("$racine/usr/bin/movanu-cli" --help 2>&1) && [[ "$aide" == *"son-spectre"* ]] && ok || ko "movanu-cli --help depuis le paquet : $aide"
manuel=$(zcat "$racine/usr/share/man/man1/movanu-cli.1.gz")
for commande in $(printf '%s\n' "$aide" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
  [[ "$manuel" == *".BI \"$commande"* ]] && ok || ko "la page de manuel ne donne pas $commande"
done
bilan paquet
