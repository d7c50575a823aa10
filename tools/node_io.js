// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve under Node: the standard input is Node's own, read in
// blocks, and, as a device of its own, no terminal (the program's hint for
// a terminal is not shown on a pipe or a file). Output is written at once:
// Node's own console writes to a pipe later, and the exit would cut it.
// A reader that went away ends the program as SIGPIPE would, quietly.
var nodeFiles = require("fs");
function nodeWrite(descriptor, text) {
  try {
    nodeFiles.writeSync(descriptor, text + "\n");
  } catch (error) {
    if (error.code !== "EPIPE") throw error;
    process.exit(128 + 13);
  }
}
Module["print"] = function (text) {
  nodeWrite(1, text);
};
Module["printErr"] = function (text) {
  nodeWrite(2, text);
};
// The program's own writes to standard output and standard error go to
// Node's descriptors whole, as the program made them (64 KB at a time for
// the answers), not a byte at a time through the runtime's terminal.
// Node's error codes as the runtime's C library numbers them.
var RUNTIME_ERRNO = { EBADF: 8, EDQUOT: 19, EFBIG: 22, EINVAL: 28, EIO: 29, ENOSPC: 51 };
Module["onRuntimeInitialized"] = function () {
  [1, 2].forEach(function (descriptor) {
    var stream = FS.getStream(descriptor);
    if (!stream) return;
    stream.stream_ops = Object.assign({}, stream.stream_ops, {
      write: function (stream, buffer, offset, length) {
        for (;;) {
          try {
            return nodeFiles.writeSync(descriptor, buffer, offset, length);
          } catch (error) {
            if (error.code === "EAGAIN") continue;
            if (error.code === "EPIPE") process.exit(128 + 13);
            // The program then reports the failure as it does natively.
            throw new FS.ErrnoError(RUNTIME_ERRNO[error.code] || RUNTIME_ERRNO.EIO);
          }
        }
      },
    });
  });
};
Module["stdin"] = (function () {
  var block = Buffer.alloc(65536);
  var length = 0;
  var at = 0;
  var ended = false;
  return function () {
    while (at >= length) {
      if (ended) return null;
      try {
        length = nodeFiles.readSync(0, block, 0, block.length, null);
      } catch (error) {
        if (error.code === "EAGAIN") continue;
        if (error.code !== "EOF") throw error;
        length = 0;
      }
      at = 0;
      if (length === 0) ended = true;
    }
    return block[at++];
  };
})();
