# Writes a manual page compressed for man(1): PAGE's text, or else what `PROGRAM --man` writes,
# into OUTPUT (NAME.1.gz). Run with cmake -P at build time.
get_filename_component(name ${OUTPUT} NAME_WLE)
get_filename_component(directory ${OUTPUT} DIRECTORY)
set(text ${directory}/${name})
if(DEFINED PROGRAM)
  execute_process(COMMAND ${PROGRAM} --man OUTPUT_FILE ${text} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --man failed: ${status}")
  endif()
else()
  configure_file(${PAGE} ${text} COPYONLY)
endif()
# A fixed time stamp, so the same page makes the same file.
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${text} FORMAT raw COMPRESSION GZip MTIME 0)
