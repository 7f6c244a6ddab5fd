# Writes the site's service worker from its template with the site's files and a digest of their
# contents, so that any change to the site installs a new version of it in the players' browsers.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js -DFILES="a;b;..." -P StampServiceWorker.cmake
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING "${site_digest}" 0 16 JIGSAW_SITE_VERSION)
string(JOIN " " JIGSAW_SITE_FILES ${FILES})
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
