# The data core: the libraries that load, check, generate and save a scenario without any
# window. They may link each other, vorn_res, Qt Core and Qt Gui, never the window layer or
# Qt Widgets (the map generator's settings dialog is window code: it lives in mapgenui/, a
# target of its own). vorn_check_core() enforces it twice:
#  - at configure time, on each core target's link closure and on the includes of its sources;
#  - at build time, by linking every object of the core libraries (whole archives) into one
#    program without the window layer, so that any symbol of it that the core uses fails the link.
set(VORN_CORE_TARGETS vorn_sys vorn_dcl vorn_gdi vorn_fileformat vorn_image vorn_map vorn_mapgen)
set(VORN_CORE_FORBIDDEN_TARGETS
    vorn_ui vorn_dialogs vorn_document vorn_mapgenui vorn_rules vorn_view vorn_scenario vorn_app vorn_testsupport
    Qt6::Widgets Qt::Widgets)
# Headers of the window layer and of Qt Widgets.
set(VORN_CORE_FORBIDDEN_INCLUDE
    "#include[ \t]*[\"<]((platform/)?ui/[^\">]*|Wnd|Dialog|ComboBox|ComboBoxEx|ListBox|MessageBox|StringTable|Edit|Button|ModalDriver|WinApp|PropertyPage|PropertySheet)\\.h[\">]"
    "#include[ \t]*<Qt?Widgets[/>]"
    "#include[ \t]*<Q(Widget|Dialog|MessageBox|Application|ComboBox|ListWidget|LineEdit|PushButton|Label|MainWindow|AbstractButton)>")

# The targets that target links, directly or through others.
function(_vorn_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    set(deps)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d IN LISTS deps)
      # $<LINK_ONLY:x> and similar wrappers name x.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" d "${d}")
      if(TARGET ${d})
        list(APPEND queue ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vorn_check_core)
  set(present)
  foreach(t IN LISTS VORN_CORE_TARGETS)
    if(NOT TARGET ${t})
      continue()
    endif()
    list(APPEND present ${t})
    _vorn_link_closure(${t} closure)
    foreach(bad IN LISTS VORN_CORE_FORBIDDEN_TARGETS)
      if(bad IN_LIST closure)
        message(FATAL_ERROR "${t} is in the data core and must not link ${bad} (link closure: ${closure})")
      endif()
    endforeach()
    get_target_property(dir ${t} SOURCE_DIR)
    file(GLOB files ${dir}/*.h ${dir}/*.cpp)
    foreach(f IN LISTS files)
      file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include" "#include" line "${line}")
        foreach(pattern IN LISTS VORN_CORE_FORBIDDEN_INCLUDE)
          if(line MATCHES "${pattern}")
            message(FATAL_ERROR "${f}: the data core must not include the window layer: ${line}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()

  # Every object of the core, linked without the window layer.
  set(libs)
  foreach(t IN LISTS present)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libs ${t})
    endif()
  endforeach()
  set(archives)
  foreach(t IN LISTS libs)
    list(APPEND archives "$<TARGET_FILE:${t}>")
  endforeach()
  add_executable(vorn_core_link_check ${CMAKE_SOURCE_DIR}/cmake/CoreLinkCheck.cpp)
  target_link_options(vorn_core_link_check PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive)
  target_link_libraries(vorn_core_link_check PRIVATE ${libs})
endfunction()

# A program of the core alone (the core-only tests, tools): the same rule on its link closure.
function(vorn_check_core_only target)
  _vorn_link_closure(${target} closure)
  foreach(bad IN LISTS VORN_CORE_FORBIDDEN_TARGETS)
    if(bad IN_LIST closure)
      message(FATAL_ERROR "${target} is built from the data core alone and must not link ${bad}")
    endif()
  endforeach()
endfunction()
