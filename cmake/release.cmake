# The day this version was released: the changelog, the metainfo and the
# manual page show it, and the Windows zip gives it to its files.
set(CORVELLA_RELEASE_DATE 2026-12-22)
