# The target Gravlen::curses: the wide-character ncurses that the terminal back end draws with,
# as found by FindCurses (which runs first). Used by the build and by the installed package, so
# that whatever links Gravlen::gravlen links it too.
if(NOT TARGET Gravlen::curses)
    add_library(Gravlen::curses INTERFACE IMPORTED GLOBAL)
    set_target_properties(Gravlen::curses PROPERTIES INTERFACE_LINK_LIBRARIES "${CURSES_LIBRARIES}")
endif()
