#!/bin/sh
# Starts a print server of its own (configuration folder, socket and port in a temporary
# folder; the system's server and files are never touched), adds the cups-pdf queues PDF and
# PDF2, runs the check program given as $1 against it, and waits for the printed sheet in
# cups-pdf's output folder. Exit 77 (skipped) when no print server can be started here.
set -u
check=$1
cupsd=/usr/sbin/cupsd
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
backend=/usr/lib/cups/backend/cups-pdf

skip() { echo "SKIP: $*"; exit 77; }
[ -x "$cupsd" ] || skip "no cupsd"
[ -f "$ppd" ] && [ -e "$backend" ] || skip "no cups-pdf"
# cups-pdf runs as root only; a print server of another user cannot use it.
[ "$(id -u)" -eq 0 ] || skip "cups-pdf needs a print server run by root"

work=$(mktemp -d /tmp/tavrel-cups.XXXXXX) || skip "no temporary folder"
chmod 755 "$work"
pid=""
tag="CUPS$$"
out=""
made_out=0
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    [ -n "$out" ] && rm -f "$out"/*"$tag"*.pdf
    [ "$made_out" -eq 1 ] && rmdir "$out" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$work/conf/ppd" "$work/spool/tmp" "$work/cache" "$work/state/certs" "$work/log" \
    "$work/home" "$work/tmp"
chmod -R 755 "$work"
# Filters run as the unprivileged lp user and write their temporary files here.
chmod 1777 "$work/tmp"
sock="$work/cups.sock"

# cups-pdf writes to the Out folder of its configuration; ${HOME} there is the job owner's.
owner_home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='${HOME}/PDF'
out=$(printf '%s' "$out" | sed "s|\${HOME}|$owner_home|g; s|\${USER}|$(id -un)|g")
[ -d "$out" ] || made_out=1

# A free port: a few tries from one that depends on this run.
port=$((20000 + $$ % 20000))
started=0
for try in 1 2 3 4 5; do
    cat >"$work/cupsd.conf" <<CONF
LogLevel warn
Listen 127.0.0.1:$port
Listen $sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$work/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
FileDevice No
CONF
    "$cupsd" -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
    pid=$!
    i=0
    while [ $i -lt 50 ]; do
        if [ -S "$sock" ] && CUPS_SERVER=$sock lpstat -r >/dev/null 2>&1; then
            started=1
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
        i=$((i + 1))
    done
    [ "$started" -eq 1 ] && break
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    port=$((port + 1))
done
if [ "$started" -ne 1 ]; then
    cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null
    skip "the print server did not start"
fi

export CUPS_SERVER="$sock" CUPS_SERVERROOT="$work/conf" HOME="$work/home"
unset LPDEST PRINTER
for queue in PDF PDF2; do
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" || { echo "lpadmin $queue failed"; exit 1; }
done
# PDF refuses jobs once the default has been set: the check sends it one to be refused.
cupsreject PDF || { echo "cupsreject failed"; exit 1; }

system_options=$(cksum /etc/cups/lpoptions 2>/dev/null)
"$check" "$tag" || { cat "$work/log/error_log" 2>/dev/null; exit 1; }
if [ "$(cksum /etc/cups/lpoptions 2>/dev/null)" != "$system_options" ]; then
    echo "FAILED: the system's lpoptions changed"
    exit 1
fi

# The sheet arrives under the job's name.
i=0
pdf=""
while [ $i -lt 300 ]; do
    pdf=$(ls "$out"/*"$tag"*.pdf 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -s "$pdf" ] && break
    pdf=""
    sleep 0.1
    i=$((i + 1))
done
if [ -z "$pdf" ]; then
    echo "FAILED: no PDF with $tag in $out"
    lpstat -W all -o 2>&1
    cat "$work/log/error_log" 2>/dev/null
    exit 1
fi
sleep 0.5 # cups-pdf may still be closing the file
# The text went through PostScript on its way (pdftops, Ghostscript), so its glyphs cannot
# be read back as text: the job's name, page count and paper are what tell the sheet.
info=$(pdfinfo "$pdf")
printf '%s\n' "$info"
title=$(printf '%s\n' "$info" | sed -n 's/^Title:[[:space:]]*//p')
pages=$(printf '%s\n' "$info" | sed -n 's/^Pages:[[:space:]]*//p')
size=$(printf '%s\n' "$info" | sed -n 's/^Page size:[[:space:]]*//p')
# Ghostscript keeps the job's name as the title, in parentheses.
case "$title" in
"Tavrel $tag J" | "(Tavrel $tag J)") ;;
*) echo "FAILED: title \"$title\""; exit 1 ;;
esac
[ "$pages" = 1 ] || { echo "FAILED: $pages pages"; exit 1; }
case "$size" in
595*" x 84"*) ;;
*) echo "FAILED: page size $size is not A4"; exit 1 ;;
esac
echo "ok: $pdf is the sheet"
exit 0
