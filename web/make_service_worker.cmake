# Writes the page's service worker: cmake -DFOLDER=<page's folder>
# -DTEMPLATE=<service-worker.js.in> -DFILES=<file;file;...> -P this file.
# The cache's name is a hash of every file it keeps, in order.
set(joined "")
set(listed "")
foreach(file IN LISTS FILES)
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND joined "${file} ${hash}\n")
    if(listed)
        string(APPEND listed ", ")
    endif()
    string(APPEND listed "'${file}'")
endforeach()
string(SHA256 PAGE_HASH "${joined}")
string(SUBSTRING ${PAGE_HASH} 0 16 PAGE_HASH)
set(PAGE_FILES "'./', ${listed}")
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)
