# Sourced by scripts that read this machine's apt source lists.

# "TYPE URI SUITE SIGNED-BY COMPONENTS..." for every enabled entry of the machine's source
# lists, one-line and deb822 forms alike ("-" for no Signed-By; URIs without a trailing /).
apt_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = "" }
      !/(^|\n)Enabled: *no/ {
        types = uris = suites = comps = ""; key = "-"
        n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          v = line[i]; sub(/^[^:]*: */, "", v)
          if (line[i] ~ /^Types:/) types = v
          else if (line[i] ~ /^URIs:/) uris = v
          else if (line[i] ~ /^Suites:/) suites = v
          else if (line[i] ~ /^Components:/) comps = v
          else if (line[i] ~ /^Signed-By: *[^ ]/) key = v
        }
        nt = split(types, t, " "); nu = split(uris, u, " "); ns = split(suites, s, " ")
        for (a = 1; a <= nt; a++) for (b = 1; b <= nu; b++) for (c = 1; c <= ns; c++) {
          uri = u[b]; sub(/\/+$/, "", uri); print t[a], uri, s[c], key, comps
        }
      }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '/^deb(-src)? / {
        type = $1; key = "-"; i = 2
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        uri = $i; sub(/\/+$/, "", uri); comps = ""
        for (j = i + 2; j <= NF && $j !~ /^#/; j++) comps = comps (comps == "" ? "" : " ") $j
        print type, uri, $(i + 1), key, comps
      }' "$f"
  done
}
