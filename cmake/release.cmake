# The day this version was released: the changelog, the metainfo and the
# manual page show it, and the Windows zip gives it to its files.
set(CORVELLA_RELEASE_DATE 2026-12-22)
# Who releases it and where users reach them: the package's maintainer, the
# changelog, the manual page and the program's --help and --version.
set(CORVELLA_MAKER Kessomar)
set(CORVELLA_CONTACT corvella@kessomar.example)
set(CORVELLA_COPYRIGHT_YEARS 2026)
