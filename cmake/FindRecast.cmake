# Finds Recast, Detour and DetourTileCache (Debian's librecast-dev ships no CMake config).
# Defines Recast::Recast, Recast::Detour and Recast::DetourTileCache, and Recast_FOUND.
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(Recast_Recast_LIBRARY Recast)
find_library(Recast_Detour_LIBRARY Detour)
find_library(Recast_DetourTileCache_LIBRARY DetourTileCache)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast
  REQUIRED_VARS Recast_INCLUDE_DIR Recast_Recast_LIBRARY Recast_Detour_LIBRARY Recast_DetourTileCache_LIBRARY)

if(Recast_FOUND)
  foreach(lib Recast Detour DetourTileCache)
    if(NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION "${Recast_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}")
    endif()
  endforeach()
  # The tile cache builds navigation tiles with Detour.
  set_property(TARGET Recast::DetourTileCache APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Detour)
endif()
mark_as_advanced(Recast_INCLUDE_DIR Recast_Recast_LIBRARY Recast_Detour_LIBRARY Recast_DetourTileCache_LIBRARY)
