// Linked into zavik.js: replaces emscripten's own device pixel ratio, which SDL
// reads to size the canvas. Phones report ratios up to 3.5 and more; past a
// budget of drawn pixels the GPU would struggle (every pixel is multisampled),
// so the ratio is capped there. The page may set Module.maxCanvasPixels.
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these helpers; emscripten's own SDL port would have asked for them.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var budget = Module['maxCanvasPixels'] || 2.7e6;
    var cssPixels = Math.max(1, innerWidth * innerHeight);
    return Math.max(1.0, Math.min(ratio, 3.0, Math.sqrt(budget / cssPixels)));
  },
  // The picture card: the Web Share API with the PNG where the browser can share files,
  // otherwise a download of it.
  zavik_share_png__deps: ['$FS', '$UTF8ToString'],
  zavik_share_png: function(pathPtr, titlePtr) {
    var path = UTF8ToString(pathPtr), title = UTF8ToString(titlePtr);
    var name = path.split('/').pop();
    var blob = new Blob([FS.readFile(path)], {type: 'image/png'});
    var download = function() {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    };
    try {
      var file = new File([blob], name, {type: 'image/png'});
      if (navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file], title: title}).catch(function(e) {
          if (!e || e.name !== 'AbortError') download();
        });
        return;
      }
    } catch (e) {}
    download();
  },
});
