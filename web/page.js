// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: its events queued for the browser driver
// (src/platform/web_driver.cpp), the screen drawn and fitted to the
// window, tones, the tables kept in the browser's storage, the buttons
// beside the screen. Put in front of the compiled program's own script.
"use strict";

// The program's working folder, kept in the browser's IndexedDB.
var NUMERANTE_FOLDER = "/numerante";

var numerante = {
  events: [],
  wake: null,
  capsLock: false,
  hiddenSince: -1,
  hiddenMs: 0,
  storing: false,
  storeAgain: false,
  storage: true,
  audio: null,
  firstShownMs: -1,

  push: function (event) {
    numerante.events.push(event);
    if (numerante.wake) {
      var wake = numerante.wake;
      numerante.wake = null;
      wake();
    }
  },

  // Waits for an event, or for the time (-1: no limit).
  waitForEvent: function (milliseconds) {
    if (numerante.events.length > 0) return Promise.resolve();
    return new Promise(function (resolve) {
      var timer = null;
      numerante.wake = function () {
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (milliseconds >= 0) {
        timer = setTimeout(function () {
          numerante.wake = null;
          resolve();
        }, milliseconds);
      }
    });
  },

  screen: function () {
    return document.getElementById("pantalla");
  },

  show: function (html) {
    numerante.screen().innerHTML = html;
    // When the first screen showed, from the start of the page's loading.
    if (numerante.firstShownMs < 0) numerante.firstShownMs = performance.now();
  },

  nowMs: function () {
    return performance.now();
  },

  // The milliseconds the page spent hidden (another tab in front, the
  // window minimised) up to now: nobody could play then, as in a suspend.
  hiddenMsSoFar: function () {
    var hidden = numerante.hiddenMs;
    if (numerante.hiddenSince >= 0) hidden += performance.now() - numerante.hiddenSince;
    return hidden;
  },

  tone: function (frequency, milliseconds) {
    var audio = numerante.audio;
    if (!audio || frequency <= 0) return;
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = Math.min(Math.max(frequency, 19), 20000);
    gain.gain.value = 0.05;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    var start = audio.currentTime;
    oscillator.start(start);
    oscillator.stop(start + milliseconds / 1000);
  },

  // The working folder to IndexedDB; one store at a time, and one more
  // after it when something asked meanwhile.
  store: function () {
    numerante.showRoundsButton();
    if (!numerante.storage) return;
    if (numerante.storing) {
      numerante.storeAgain = true;
      return;
    }
    numerante.storing = true;
    FS.syncfs(false, function (error) {
      numerante.storing = false;
      if (error) numerante.notice("No se pueden guardar las tablas en este navegador.");
      if (numerante.storeAgain) {
        numerante.storeAgain = false;
        numerante.store();
      }
    });
  },

  // "Descargar las rondas" where there is a rounds table to download.
  showRoundsButton: function () {
    var name = numeranteAsk(_numerante_rounds_table_name);
    document.getElementById("descargar-rondas").hidden =
      name === "" || !FS.analyzePath(NUMERANTE_FOLDER + "/" + name).exists;
  },

  ended: function () {
    numerante.notice("Numerante ha terminado. Recarga la página para volver a empezar.");
  },

  notice: function (text) {
    document.getElementById("aviso").textContent = text;
  },

  // The console position (column 1-80, line 1-25) of a point of the
  // window; 0 and 0 outside the screen.
  cellAt: function (x, y) {
    var box = numerante.screen().getBoundingClientRect();
    var column = Math.floor(((x - box.left) * 80) / box.width) + 1;
    var line = Math.floor(((y - box.top) * 25) / box.height) + 1;
    if (column < 1 || column > 80 || line < 1 || line > 25) return [0, 0];
    return [column, line];
  },

  mouse: function (action, event) {
    var cell = numerante.cellAt(event.clientX, event.clientY);
    var button = action <= 2 ? event.button : 3;
    numerante.push({
      kind: 2,
      n: [action, button, cell[0], cell[1], event.shiftKey, event.altKey, event.ctrlKey],
    });
  },

  // The font size at which 80x25 cells fill the room, width first on a
  // narrow screen: measured on ten characters of two lines at 100px.
  fit: function () {
    var screen = numerante.screen();
    var probe = document.createElement("pre");
    probe.style.cssText = "position:absolute;visibility:hidden;margin:0;font-size:100px";
    probe.className = "medida";
    probe.textContent = "MMMMMMMMMM\nMMMMMMMMMM";
    document.body.appendChild(probe);
    var box = probe.getBoundingClientRect();
    probe.remove();
    var controls = document.getElementById("mandos");
    document.getElementById("compartir").addEventListener("click", function () {
    var address = numeranteAsk(_numerante_shared_address);
    if (address === "") {
      numerante.notice("No hay ningún problema en la pantalla.");
    } else {
      var shared = location.origin + location.pathname + "#" + address;
      numerante.notice("Dirección del problema: " + shared);
      if (navigator.clipboard) navigator.clipboard.writeText(shared).catch(function () {});
    }
    screen.focus();
  });
  document.getElementById("del-dia").addEventListener("click", function () {
    var today = new Date();
    location.hash = "#" + UTF8ToString(_numerante_problem_of_the_day(
      today.getUTCFullYear(), today.getUTCMonth() + 1, today.getUTCDate()));
  });
  // Another problem's address, typed or chosen: the program starts on it.
  window.addEventListener("hashchange", function () { location.reload(); });

  var keys = document.getElementById("teclas");
    var width = window.innerWidth - 16;
    var height = window.innerHeight - controls.offsetHeight -
      (keys.hidden ? 0 : keys.offsetHeight) - 32;
    var size = 100 * Math.min(width / (8 * box.width), Math.max(height, 100) / (12.5 * box.height));
    screen.style.fontSize = Math.max(4, Math.floor(size * 10) / 10) + "px";
  },
};

// The keys that only change others pass to the browser, as do the
// browser's own with Meta (Command); every other key goes to the program.
var NUMERANTE_NO_KEYS = ["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock",
                         "NumLock", "Dead", "Process", "Unidentified"];

function numeranteKeyDown(event) {
  if (event.getModifierState) numerante.capsLock = event.getModifierState("CapsLock");
  if (!numerante.audio && window.AudioContext) numerante.audio = new AudioContext();
  var target = event.target;
  if (target && (target.tagName === "INPUT" || target.tagName === "BUTTON") &&
      (event.key === "Enter" || event.key === " "))
    return;
  if (event.isComposing || event.metaKey || NUMERANTE_NO_KEYS.indexOf(event.key) >= 0) return;
  event.preventDefault();
  numerante.push({ kind: 1, key: event.key, n: [event.shiftKey, event.ctrlKey, event.altKey] });
}

// A key of the row under the screen: its key code, as the program reads it.
function numeranteTouchKey(code) {
  if (!numerante.audio && window.AudioContext) numerante.audio = new AudioContext();
  numerante.push({ kind: 3, n: [code] });
}

// What the program answers, as text. Called straight, not through ccall,
// which takes any call made while the program waits for a key for one
// that waits too.
function numeranteAsk(question) {
  return UTF8ToString(question());
}

function numeranteDownload(name) {
  var bytes;
  try {
    bytes = FS.readFile(NUMERANTE_FOLDER + "/" + name);
  } catch (error) {
    numerante.notice("El fichero «" + name + "» todavía no existe.");
    return;
  }
  var link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/x-dbf" }));
  link.download = name.split("/").pop();
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
}

function numeranteUpload(file) {
  var reader = new FileReader();
  reader.onload = function () {
    FS.writeFile(numeranteAsk(_numerante_upload_name), new Uint8Array(reader.result));
    var message = numeranteAsk(_numerante_load_table);
    numerante.notice(message);
    numerante.store();
  };
  reader.onerror = function () {
    numerante.notice("No se puede leer el fichero «" + file.name + "».");
  };
  reader.readAsArrayBuffer(file);
}

function numeranteSetUp() {
  var screen = numerante.screen();
  document.addEventListener("keydown", numeranteKeyDown);
  document.addEventListener("keyup", function (event) {
    if (event.getModifierState) numerante.capsLock = event.getModifierState("CapsLock");
  });
  screen.addEventListener("mousedown", function (event) {
    event.preventDefault();
    screen.focus();
    numerante.mouse(0, event);
  });
  document.addEventListener("mouseup", function (event) {
    if (event.target === screen || screen.contains(event.target)) numerante.mouse(1, event);
  });
  screen.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  screen.addEventListener("wheel", function (event) {
    event.preventDefault();
    if (event.deltaY !== 0) numerante.mouse(event.deltaY < 0 ? 3 : 4, event);
  }, { passive: false });
  document.addEventListener("visibilitychange", function () {
    var now = performance.now();
    if (document.hidden && numerante.hiddenSince < 0) {
      numerante.hiddenSince = now;
    } else if (!document.hidden && numerante.hiddenSince >= 0) {
      numerante.hiddenMs += now - numerante.hiddenSince;
      numerante.hiddenSince = -1;
    }
  });
  if (document.hidden) numerante.hiddenSince = performance.now();

  document.getElementById("descargar").addEventListener("click", function () {
    numeranteDownload(numeranteAsk(_numerante_table_name));
    screen.focus();
  });
  var rounds = document.getElementById("descargar-rondas");
  rounds.addEventListener("click", function () {
    numeranteDownload(numeranteAsk(_numerante_rounds_table_name));
    screen.focus();
  });
  var upload = document.getElementById("cargar");
  document.getElementById("cargar-boton").addEventListener("click", function () { upload.click(); });
  upload.addEventListener("change", function () {
    if (upload.files.length > 0) numeranteUpload(upload.files[0]);
    upload.value = "";
    screen.focus();
  });

  var keys = document.getElementById("teclas");
  keys.hidden = !(window.matchMedia && window.matchMedia("(pointer: coarse)").matches);
  keys.addEventListener("click", function (event) {
    var code = event.target.getAttribute("data-key");
    if (code !== null) numeranteTouchKey(parseInt(code, 10));
  });
  window.addEventListener("resize", numerante.fit);
  numerante.fit();
  screen.focus();
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(NUMERANTE_FOLDER);
  FS.mount(IDBFS, {}, NUMERANTE_FOLDER);
  FS.chdir(NUMERANTE_FOLDER);
  addRunDependency("numerante-tables");
  FS.syncfs(true, function (error) {
    if (error) {
      numerante.storage = false;
      numerante.notice("Este navegador no guarda las tablas: se perderán al cerrar la página.");
    }
    removeRunDependency("numerante-tables");
  });
});
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", numeranteSetUp);
else numeranteSetUp();
