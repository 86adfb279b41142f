// Starts compiling the page's WebAssembly as soon as the page's parser reaches it, before the
// page's larger script is read: web/pack-wasm.py puts this script right after the block that
// holds the WebAssembly (base64 of zlib's deflate), and the browser decodes, decompresses and
// compiles it off the page's thread meanwhile. The game's runtime then only instantiates it. A
// browser that cannot gets the page's own message of a game that could not start.
var Module = (() => {
  const block = document.getElementById('dungeon-wasm');
  const compiling = fetch('data:application/octet-stream;base64,' + block.textContent)
    .then(packed => WebAssembly.compileStreaming(new Response(
      packed.body.pipeThrough(new DecompressionStream('deflate')),
      { headers: { 'Content-Type': 'application/wasm' } })));
  block.remove();
  // Heard when the runtime asks for it, not before: an early failure must not be unhandled.
  compiling.catch(() => {});
  return {
    instantiateWasm(imports, receiveInstance) {
      compiling
        .then(module => WebAssembly.instantiate(module, imports)
          .then(instance => receiveInstance(instance, module)))
        .catch(what => abort(what));
      // The exports come with receiveInstance.
      return {};
    },
  };
})();
