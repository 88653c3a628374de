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
});
