# Pass/fail counting for the tool tests that run a program and judge its exit
# code. Source it after cd-ing into the test's work folder: the programs'
# output goes to NAME.out there and is shown when a check fails.

passed=0
failed=0
fail() {
  failed=$((failed + 1))
  echo "FAILED: $*"
}
expect_exit() {  # expect_exit NAME CODE COMMAND...: the command must end with CODE
  local name=$1 code=$2
  shift 2
  "$@" >"$name.out" 2>&1
  local got=$?
  if [ "$got" -eq "$code" ]; then
    passed=$((passed + 1))
  else
    fail "$name (exit $got, expected $code)"
    sed 's/^/    /' "$name.out" | head -20
  fi
}
report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
