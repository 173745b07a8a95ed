#!/usr/bin/env bash
# soundgen.sh ROWFILE OUT.mp3 — makes one sound from its manifest row (name, kind, content; tab-separated).
#   voice:  content is the words, spoken by festival's HTS voice (espeak-ng where it is missing),
#           raised in pitch, trimmed and normalised by sox.
#   effect: content is layers joined by " + ", each "[@START] [xCOUNT/EVERY] <sox effects from synth on>",
#           rendered alone, shifted to START (and repeated COUNT times, EVERY seconds apart) and mixed.
#   music:  content is "bpm N | lead NOTES | bass NOTES | pad HZ..." where NOTES are NAME/BEATS
#           (C5/1, F#4/0.5, R/1 a rest); the track is exactly the length of its notes so it loops
#           without a gap, and pad tones are whole hertz so they end on a whole cycle.
# Encoding goes through lame, whose header carries the encoder delay, so decoders give back the exact
# samples with no leading silence.
set -euo pipefail

row_file=$1
out=$2
IFS=$'\t' read -r name kind content < "$row_file"

rate=44100
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sx() { sox -R -V1 "$@"; }

# Splits $content on a separator into the named array (the separator never occurs in sox words).
split_on() { # SEPARATOR ARRAY
  local unit=$'\x1f'
  IFS=$unit read -r -a "$2" <<< "${content//"$1"/$unit}"
}

encode() { # WAV BITRATE
  local part="$out.part.$$"
  lame --quiet --noreplaygain -m m -b "$2" "$1" "$part"
  mv -f "$part" "$out"
}

mix() { # OUT IN...
  local dest=$1
  shift
  if [ $# -eq 1 ]; then
    cp "$1" "$dest"
  else
    sx -m "$@" "$dest"
  fi
}

# Festival's HTS voice sounds far more natural than espeak-ng; raised a few semitones it sounds young.
festival_voice=voice_cmu_us_slt_arctic_hts
has_festival() {
  command -v text2wave >/dev/null 2>&1 && [ -d /usr/share/festival/voices/us/cmu_us_slt_arctic_hts ]
}

voice() {
  local lift=""
  if has_festival; then
    printf '%s\n' "$content" > "$tmp/words.txt"
    text2wave -eval "($festival_voice)" -o "$tmp/raw.wav" "$tmp/words.txt"
    lift="pitch 350"
  else
    echo "soundgen: festival's HTS voice is missing; speaking \"$name\" with espeak-ng" >&2
    espeak-ng -v en+f3 -p 70 -s 150 -w "$tmp/raw.wav" "$content"
  fi
  # shellcheck disable=SC2086 # $lift is a list of sox words or nothing
  sx "$tmp/raw.wav" -r $rate -c 1 -b 16 "$tmp/voice.wav" $lift \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -1
  encode "$tmp/voice.wav" 64
}

effect() {
  local layers=() n=0 layer parts
  split_on ' + ' parts
  for layer in "${parts[@]}"; do
    # shellcheck disable=SC2206 # the layer is a list of sox words on purpose
    local words=($layer)
    local start=0 count=1 every=0
    while [ ${#words[@]} -gt 0 ]; do
      case ${words[0]} in
        @*) start=${words[0]#@} ;;
        x*/*) count=${words[0]#x}; every=${count#*/}; count=${count%/*} ;;
        *) break ;;
      esac
      words=("${words[@]:1}")
    done
    sx -n -r $rate -c 1 -b 16 "$tmp/base$n.wav" "${words[@]}"
    local k
    for ((k = 0; k < count; k++)); do
      local at
      at=$(awk -v s="$start" -v e="$every" -v k="$k" 'BEGIN { printf "%.4f", s + e * k }')
      sx "$tmp/base$n.wav" "$tmp/layer${n}_$k.wav" pad "$at"
      layers+=("$tmp/layer${n}_$k.wav")
    done
    n=$((n + 1))
  done
  mix "$tmp/mix.wav" "${layers[@]}"
  sx "$tmp/mix.wav" "$tmp/effect.wav" norm -1
  encode "$tmp/effect.wav" 96
}

# Frequency of a note name such as C5, F#4 or Bb3 (A4 = 440 Hz); R is a rest.
note_hz() {
  awk -v n="$1" 'BEGIN {
    if (n == "R") { print 0; exit }
    split("C C# D D# E F F# G G# A A# B", names, " ")
    letter = substr(n, 1, 1); rest = substr(n, 2); acc = ""
    if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { acc = substr(rest, 1, 1); rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == letter) semi = i - 1
    if (acc == "#") semi++; if (acc == "b") semi--
    midi = 12 * (rest + 1) + semi
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

# Renders a note list as one chain of synth segments; TIMBRE is the sox wave and level.
melody() { # OUT BPM TIMBRE VOLUME NOTES...
  local dest=$1 bpm=$2 wave=$3 volume=$4
  shift 4
  local args=() first=1 token
  for token in "$@"; do
    local pitch=${token%/*} beats=${token#*/} hz secs
    hz=$(note_hz "$pitch")
    secs=$(awk -v b="$beats" -v t="$bpm" 'BEGIN { printf "%.6f", b * 60 / t }')
    [ $first -eq 1 ] || args+=(:)
    first=0
    if [ "$pitch" = R ]; then
      args+=(synth "$secs" sine 0 vol 0)
    else
      args+=(synth "$secs" "$wave" "$hz" fade t 0.004 "$secs" 0.06 vol "$volume")
    fi
  done
  sx -n -r $rate -c 1 -b 16 "$dest" "${args[@]}"
}

music() {
  local bpm=120 lead=() bass=() pad=() part parts
  split_on ' | ' parts
  for part in "${parts[@]}"; do
    # shellcheck disable=SC2206
    local words=($part)
    case ${words[0]} in
      bpm) bpm=${words[1]} ;;
      lead) lead=("${words[@]:1}") ;;
      bass) bass=("${words[@]:1}") ;;
      pad) pad=("${words[@]:1}") ;;
    esac
  done
  melody "$tmp/lead_raw.wav" "$bpm" pluck 0.9 "${lead[@]}"
  melody "$tmp/bass_raw.wav" "$bpm" triangle 0.5 "${bass[@]}"
  # Plucks are bright to the top of the band; soften them for small ears.
  sx "$tmp/lead_raw.wav" "$tmp/lead.wav" lowpass 3500
  sx "$tmp/bass_raw.wav" "$tmp/bass.wav" lowpass 1200
  local secs tracks=("$tmp/lead.wav" "$tmp/bass.wav") i=0 hz
  # Parts of unequal length would leave a silent stretch at the loop point.
  if [ "$(soxi -s "$tmp/lead.wav")" != "$(soxi -s "$tmp/bass.wav")" ]; then
    echo "soundgen: $name: lead and bass differ in length" >&2
    exit 1
  fi
  secs=$(soxi -D "$tmp/lead.wav")
  for hz in "${pad[@]}"; do
    sx -n -r $rate -c 1 -b 16 "$tmp/pad$i.wav" synth "$secs" sine "$hz" vol 0.12
    tracks+=("$tmp/pad$i.wav")
    i=$((i + 1))
  done
  mix "$tmp/mix.wav" "${tracks[@]}"
  sx "$tmp/mix.wav" "$tmp/music.wav" norm -1
  encode "$tmp/music.wav" 128
}

case $kind in
  voice) voice ;;
  effect) effect ;;
  music) music ;;
  *) echo "soundgen: $name: unknown kind '$kind'" >&2; exit 1 ;;
esac
