# Packs this build as the Debian package and lists what it installs.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${packages}")
endif()
execute_process(COMMAND ${DPKG_DEB} -c ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
execute_process(COMMAND ${DPKG_DEB} -f ${packages} Depends Section OUTPUT_VARIABLE fields)
foreach(path
    ./usr/bin/lorivane
    ./usr/bin/lorivane-import
    ./usr/share/man/man1/lorivane-import.1.gz
    ./usr/share/lorivane/WORDS.RCG
    ./usr/share/lorivane/LORIVANE.SCN
    ./usr/share/lorivane/samples/BEES.CMP
    ./usr/share/man/man1/lorivane.1.gz
    ./usr/share/applications/lorivane.desktop
    ./usr/share/applications/lorivane-window.desktop
    ./usr/share/doc/lorivane/copyright)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
  endif()
endforeach()
foreach(field "Depends: .*libc6" "Section: education")
  if(NOT fields MATCHES "${field}")
    message(FATAL_ERROR "control fields lack ${field}:\n${fields}")
  endif()
endforeach()
