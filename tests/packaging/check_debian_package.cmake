cmake_minimum_required(VERSION 3.20)
# Packs this build as its Debian packages and checks what each holds: the
# terminal trainer in `lorivane`, which depends on no desktop library, and
# the window in `lorivane-window`, which depends on `lorivane` of its version.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()

# Fails unless the package `name` exists, lists each path and has each field.
function(check_package name paths fields)
  file(GLOB found ${OUT}/${name}_*.deb)
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package ${name} in ${OUT}, found: ${found}")
  endif()
  execute_process(COMMAND ${DPKG_DEB} -c ${found} OUTPUT_VARIABLE listing)
  execute_process(COMMAND ${DPKG_DEB} -f ${found} Package Version Depends Recommends Section OUTPUT_VARIABLE control)
  foreach(path IN LISTS paths)
    string(FIND "${listing}" " ${path}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name} lacks ${path}:\n${listing}")
    endif()
  endforeach()
  foreach(field IN LISTS fields)
    if(NOT control MATCHES "${field}")
      message(FATAL_ERROR "the control fields of ${name} lack ${field}:\n${control}")
    endif()
  endforeach()
  set(control "${control}" PARENT_SCOPE)
endfunction()

# Unpacks the package `name` and fails unless its desktop entry `entry`
# names the icon, starts in the samples folder and passes the validator.
function(check_desktop_entry name entry)
  file(GLOB found ${OUT}/${name}_*.deb)
  set(root ${OUT}/unpacked-${name})
  execute_process(COMMAND ${DPKG_DEB} -x ${found} ${root} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x ${found} failed")
  endif()
  set(path ${root}/usr/share/applications/${entry})
  file(STRINGS ${path} lines)
  foreach(line "Icon=lorivane" "Path=${SAMPLES}")
    if(NOT line IN_LIST lines)
      message(FATAL_ERROR "${entry} of ${name} lacks the line ${line}:\n${lines}")
    endif()
  endforeach()
  if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${path} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}${err}")
    endif()
  endif()
endfunction()

set(icons ./usr/share/icons/hicolor/scalable/apps/lorivane.svg)
foreach(size 48 128 256)
  list(APPEND icons ./usr/share/icons/hicolor/${size}x${size}/apps/lorivane.png)
endforeach()
# The ICU module is in the package, and ICU among its dependencies, worked
# out from the module; libasound, which the tone loads, is recommended.
check_package(lorivane
  "./usr/bin/lorivane;./usr/bin/lorivane-import;./usr/${LIBDIR}/lorivane/liblorivane-icu.so;./usr/share/man/man1/lorivane-import.1.gz;./usr/share/lorivane/WORDS.RCG;./usr/share/lorivane/LORIVANE.SCN;./usr/share/lorivane/samples/BEES.CMP;./usr/share/man/man1/lorivane.1.gz;./usr/share/applications/lorivane.desktop;./usr/share/doc/lorivane/copyright;${icons}"
  "Depends: .*libc6;Depends: .*libicu;Recommends: .*libasound2;Section: education")
check_desktop_entry(lorivane lorivane.desktop)
# Each picture is as large as the folder it lies in says: the PNG header's
# width and height (bytes 16 to 23).
foreach(size 48 128 256)
  file(READ ${OUT}/unpacked-lorivane/usr/share/icons/hicolor/${size}x${size}/apps/lorivane.png header
    OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${digits}${zeros}${digits}")
    message(FATAL_ERROR "the ${size}x${size} icon's header says ${header}")
  endif()
endforeach()
# The terminal trainer installs on a machine without a desktop.
if(control MATCHES "libsdl|libx11|libwayland|libpulse|libasound2-plugins")
  message(FATAL_ERROR "lorivane depends on a desktop library:\n${control}")
endif()
string(REGEX MATCH "Version: ([^\n]+)" _ "${control}")
set(version ${CMAKE_MATCH_1})

if(WINDOW)
  check_package(lorivane-window
    "./usr/bin/lorivane-window;./usr/share/man/man1/lorivane-window.1.gz;./usr/share/applications/lorivane-window.desktop;./usr/share/doc/lorivane-window/copyright"
    "Depends: .*lorivane \\(= ${version}\\);Depends: .*libsdl2;Section: education")
  check_desktop_entry(lorivane-window lorivane-window.desktop)
endif()
