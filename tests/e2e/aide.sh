#!/usr/bin/env bash
# F1 in each window of Movanu on a 1366 x 768 display with no web browser: the program's own help
# window opens at that window's page (its title names the page), and fits the screen. A browser
# called would leave its trace: xdg-open and the usual browsers are stand-ins that write one.
# Run through scripts/with-xvfb.sh: aide.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"
cp -r "$bindir/help" "$work/help" # the help pages and translations beside the program, as in a build tree
cp "$bindir/translat.txt" "$bindir/language.txt" "$work/"
mkdir -p "$work/navigateurs"
for n in xdg-open x-www-browser sensible-browser firefox firefox-esr chromium www-browser; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/navigateur.txt"\n' "$n" "$work" >"$work/navigateurs/$n"
  chmod +x "$work/navigateurs/$n"
done
export PATH="$work/navigateurs:$PATH" BROWSER="$work/navigateurs/x-www-browser"

# OUTIL (empty: the launcher alone)  TITLE OF ITS WINDOW  TITLE OF THE HELP WINDOW
verifie() {
  local outil="$1" fenetre_attendue="$2" aide_attendue="$3"
  if [ -n "$outil" ]; then
    "$work/movanu" --outil "$outil" >"$work/out.txt" 2>&1 &
  else
    "$work/movanu" >"$work/out.txt" 2>&1 &
  fi
  pid=$!
  local fenetre aide
  fenetre=$(attend "$fenetre_attendue")
  if [ -z "$fenetre" ]; then
    ko "${outil:-lanceur} : la fenêtre « $fenetre_attendue » ne s'est pas ouverte"
    cat "$work/out.txt"
  else
    xdotool windowactivate --sync "$fenetre" 2>/dev/null || xdotool windowfocus --sync "$fenetre"
    sleep 0.3
    xdotool key F1
    aide=$(attend "$aide_attendue")
    [ -n "$aide" ] && ok || ko "${outil:-lanceur} : F1 n'ouvre pas « $aide_attendue » ($(xdotool search --onlyvisible --name 'Aide' getwindowname %@ 2>/dev/null | tr '\n' '|'))"
    [ -n "$aide" ] && { tient_a_l_ecran "$aide" && ok || ko "${outil:-lanceur} : la fenêtre d'aide dépasse de l'écran"; }
  fi
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

verifie "" "^Lecture d'images pour Plotvexa$" "^Aide de Movanu$"
verifie optique "^Lecture d'intensité lumineuse pour Plotvexa$" "^Aide de Movanu \[Lecture d'intensité lumineuse\]$"
verifie image "^Lecture d'image pour Plotvexa$" "^Aide de Movanu \[Lecture d'une courbe sur une image\]$"
verifie video "^Lecture de fichier video pour Plotvexa$" "^Aide de Movanu \[Pointage sur une vidéo\]$"
verifie mpg "^Lecture de fichier AVI pour Plotvexa$" "^Aide de Movanu \[Pointage sur une vidéo\]$"
verifie son "^Lecture de fichier (son|.Wav) pour Plotvexa$" "^Aide de Movanu \[Lecture d'un fichier .WAV\]$"
verifie michelson "^Mesure d'intensité lumineuse en fonction du temps par une Webcam$" "^Aide de Movanu \[Suivi de Michelson avec Webcam\]$"
# In English and in Spanish: the window's page in that language, its title in it too.
printf '[Langue]\nNumero=3\n' >"$work/movanu.INI"
verifie optique "^Light intensity for Plotvexa$" "^Movanu help \[Light intensity reading\]$"
verifie son "^Reading a (sound|.Wav) file for Plotvexa$" "^Movanu help \[Reading a .WAV file\]$"
printf '[Langue]\nNumero=2\n' >"$work/movanu.INI"
verifie optique "^Lectura de intensidad luminosa para Plotvexa$" "^Ayuda de Movanu \[Lectura de intensidad luminosa\]$"
verifie michelson "^Medida de intensidad luminosa en función del tiempo con una webcam$" "^Ayuda de Movanu \[Seguimiento de Michelson con webcam\]$"
rm -f "$work/movanu.INI"
[ ! -e "$work/navigateur.txt" ] && ok || ko "un navigateur a été lancé : $(cat "$work/navigateur.txt")"
bilan aide
