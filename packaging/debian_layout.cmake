# Run by CPack on the staged files before it makes the .deb: Debian keeps the
# programs of its games section in /usr/games. From there as from bin/, the game
# finds its data in ../share/talus.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/talus ${staged}/games/talus)
file(REMOVE_RECURSE ${staged}/bin)
