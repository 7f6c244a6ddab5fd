// Which entries of the player's data folder to write back to the browser's storage (a pre-js of
// the game, and a module for its tests). kept: the modification time, in milliseconds, of each
// entry as last written back; local: the same of each entry now. An entry written back in the
// very millisecond it was looked at may change again with the same time: it is marked to be
// written again next time (-1) rather than trusted.
function jigsawStorageChanges(kept, local, now) {
  const put = [];
  const remove = [];
  const next = {};
  for (const path of Object.keys(local)) {
    const time = local[path];
    if (kept[path] !== time) put.push(path);
    next[path] = time >= now ? -1 : time;
  }
  for (const path of Object.keys(kept)) {
    if (!(path in local)) remove.push(path);
  }
  return { put, remove, next };
}

if (typeof module !== "undefined" && module.exports) module.exports = { jigsawStorageChanges };
