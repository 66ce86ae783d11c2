# The window backend's pure parts: the picture against one drawn straight
# from the console font, key events, frame counting on a fake refresh clock,
# the tone's ramp. The whole program under Xvfb where Xvfb can start.
find_package(Python3 COMPONENTS Interpreter)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_font_reference.ppm
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_window_font.py
          --reference ${CMAKE_CURRENT_BINARY_DIR}/window_font_reference.ppm
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_window_font.py ${CMAKE_SOURCE_DIR}/platform/cp437.cpp
  COMMENT "Drawing the window font's reference picture")
add_custom_target(window_font_reference DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/window_font_reference.ppm)

lorivane_test(test_window
  window_frames_test.cpp
  window_keys_test.cpp
  window_render_test.cpp
  window_tone_test.cpp
)
target_link_libraries(test_window PRIVATE lv_window)
add_dependencies(test_window window_font_reference)
target_compile_definitions(test_window PRIVATE
  WINDOW_FONT_REFERENCE="${CMAKE_CURRENT_BINARY_DIR}/window_font_reference.ppm")

# The shipped font source is what the tool makes from the console fonts.
lorivane_made_file_test(window_font_matches_its_source tools/make_window_font.py platform/window_font_data.cpp)

add_test(NAME window_e2e
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/window_e2e.py $<TARGET_FILE:lorivane>
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/data/samples)
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
