# Cross-compiles host/win32, the frame rule and the user32 half of the window commands
# of app/services, and the program's resources with mingw-w64 into the raw Win32 test
# program OUTPUT_DIR/win32_frame_check.exe, with the warnings of the project's own build
# as errors.
if(NOT CXX OR NOT WINDRES)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++ or -windres not found: scripts/setup.sh installs g++-mingw-w64-x86-64")
endif()
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(
  COMMAND ${WINDRES} -I ${HOST_DIR}/resources ${HOST_DIR}/resources/typeloom.rc -O coff
    -o ${OUTPUT_DIR}/typeloom_res.o
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the resources do not compile")
endif()
execute_process(
  COMMAND ${CXX} -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -DUNICODE -D_UNICODE
    -I ${HOST_DIR}/win32 -I ${APP_DIR} ${HOST_DIR}/win32/win32_frame.cpp
    ${APP_DIR}/services/window_frame.cpp ${APP_DIR}/services/window_controls_user32.cpp
    ${CHECK_SOURCE}
    ${OUTPUT_DIR}/typeloom_res.o -static -ldwmapi -lgdi32 -lversion
    -o ${OUTPUT_DIR}/win32_frame_check.exe
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Win32 module does not cross-compile")
endif()
