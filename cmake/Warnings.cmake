# Our own code shows a strict set of warnings. They stop the build only when asked
# (-DKV_WERROR=ON: CI and developers' builds), never in a player's or packager's
# build, where a newer compiler's new warning must not stop anyone from playing.
option(KV_WERROR "Treat warnings in our own code as errors" OFF)

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(KV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
