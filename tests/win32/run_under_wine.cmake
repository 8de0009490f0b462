# Runs PROGRAM under wine64 on a private X display (xvfb-run) with the wine prefix
# PREFIX, created on first use; fails when the program reports a failed check.
if(NOT WINE OR NOT XVFB_RUN)
  message(FATAL_ERROR "wine64 or xvfb-run not found: scripts/setup.sh installs wine64 and xvfb")
endif()
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
# No Mono or Gecko: the prefix is created without asking for them.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
execute_process(COMMAND ${XVFB_RUN} -a ${WINE} ${PROGRAM} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Win32 checks failed under wine (exit code ${rc})")
endif()
