#!/usr/bin/env bash
# scripts/install-deps.sh, while another package manager holds dpkg's or the package lists'
# lock, says so and waits for it before apt-get runs, and passes apt-get a generous lock timeout
# of its own. The locks are held both the way the flock tool takes them and the way apt and
# dpkg do (fcntl record locks, which flock -n cannot see). Stubs stand in for dpkg-query (every
# package missing), apt-get, sudo and locale, so the system's packages are never touched.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/support.sh"

bin="$scratch/bin"
mkdir -p "$bin"
stub "$bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
stub "$bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
stub "$bin/locale" <<'STUB'
#!/usr/bin/env bash
echo de_DE.utf8
STUB
# Records its arguments; fails when the command that needs the held lock (update the lists'
# lock, install dpkg's) runs while that lock is still held.
stub "$bin/apt-get" <<'STUB'
#!/usr/bin/env bash
held() {
  if [ "$LOCK_KIND" = flock ]; then
    ! flock -n "$LOCK_FILE" true
  else
    perl -MFcntl -e 'open(my $f, ">>", $ARGV[0]) or die "$!";
      my $lock = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
      fcntl($f, F_GETLK, $lock) or die "$!";
      exit((unpack("s", $lock))[0] == F_UNLCK ? 1 : 0)' "$LOCK_FILE"
  fi
}
if [[ -n "${LOCK_FILE:-}" && " $* " == *" $NEEDS_LOCK "* ]] && held; then
  echo "apt-get $NEEDS_LOCK ran while its lock was held" >&2
  exit 9
fi
echo "apt-get $*" >>"$APT_LOG"
STUB

dpkg_lock="$scratch/lock-frontend"
lists_lock="$scratch/lists-lock"
touch "$dpkg_lock" "$lists_lock"

# Holds a write lock on the file in the background until killed; sets holder to its pid once
# the lock is taken.
hold() {
  local kind="$1" file="$2" seconds=60
  if [ "$kind" = flock ]; then
    (
      exec 9>>"$file"
      flock -x 9
      touch "$file.taken"
      exec sleep "$seconds"
    ) &
  else
    perl -MFcntl -e 'open(my $f, ">>", $ARGV[0]) or die "$!";
      my $lock = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
      fcntl($f, F_SETLKW, $lock) or die "$!";
      open(my $t, ">", "$ARGV[0].taken") or die "$!"; close($t);
      sleep $ARGV[1]' "$file" "$seconds" &
  fi
  holder=$!
  for _ in $(seq 100); do
    [ -e "$file.taken" ] && rm "$file.taken" && return
    sleep 0.05
  done
  fail "the $kind holder did not take the lock on $file"
}

# Runs install-deps.sh with the stubs, writing what it says to $scratch/out.
start_install_deps() {
  : >"$scratch/apt.log"
  env PATH="$bin:$PATH" APT_LOG="$scratch/apt.log" LOCK_KIND="${kind:-}" \
    LOCK_FILE="${file:-}" NEEDS_LOCK="${needs_lock:-}" QELMOR_DPKG_LOCK="$dpkg_lock" \
    QELMOR_APT_LISTS_LOCK="$lists_lock" "$@" "$checkout/scripts/install-deps.sh" \
    >"$scratch/out" 2>&1 &
  installer=$!
}

# Waits for the started install-deps.sh; sets out and status.
finish_install_deps() {
  status=0
  wait "$installer" || status=$?
  out="$(cat "$scratch/out")"
}

message="Waiting for another package manager to finish..."

# No lock held: no note, and apt-get waits up to ten minutes itself should one appear.
start_install_deps
finish_install_deps
[ "$status" -eq 0 ] || fail "without a lock: status $status: $out"
[ "$out" = "" ] || fail "without a lock: said: $out"
expect_contains "$(cat "$scratch/apt.log")" "apt-get -o DPkg::Lock::Timeout=600 update" \
  "without a lock"
expect_contains "$(cat "$scratch/apt.log")" "apt-get -o DPkg::Lock::Timeout=600 install -y" \
  "without a lock"

# Each held lock: the note once, and apt-get only after the holder let go, which it does a
# moment after the note has appeared (time enough for a script that does not wait to go on).
for kind in flock fcntl; do
  for entry in "$dpkg_lock|install" "$lists_lock|update"; do
    file="${entry%|*}"
    needs_lock="${entry#*|}"
    hold "$kind" "$file"
    start_install_deps
    for _ in $(seq 400); do
      grep -qF "$message" "$scratch/out" || ! kill -0 "$installer" 2>/dev/null && break
      sleep 0.05
    done
    sleep 0.5
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    finish_install_deps
    [ "$status" -eq 0 ] || fail "$kind lock on $file: status $status: $out"
    [ "$out" = "$message" ] || fail "$kind lock on $file: said: $out"
    expect_contains "$(cat "$scratch/apt.log")" " $needs_lock " "$kind lock on $file"
  done
done

# A lock held past the timeout: a clear message naming it, and no apt-get install.
kind=fcntl
file="$dpkg_lock"
needs_lock=install
hold "$kind" "$file"
start_install_deps QELMOR_LOCK_TIMEOUT=1
finish_install_deps
kill "$holder"
wait "$holder" 2>/dev/null || true
[ "$status" -ne 0 ] || fail "lock held past the timeout: status 0: $out"
expect_contains "$out" "$message" "lock held past the timeout"
expect_contains "$out" "still holds $dpkg_lock after 1 s" "lock held past the timeout"
[ "$(grep -c ' install ' "$scratch/apt.log")" -eq 0 ] ||
  fail "lock held past the timeout: apt-get install ran"
echo "install-deps.sh waits for the package locks"
