// Nothing: a library of this name that has none of the functions the game looks for in it.
