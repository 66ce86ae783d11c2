# Placeholder until the terminal backend lands: a backend that refuses to start.
add_library(lv_terminal STATIC terminal_placeholder.cpp)
target_link_libraries(lv_terminal PUBLIC lv_platform)
