// The page's side of the game, loaded into the game's module before the game itself: drawing
// into the canvas, sound, vibration, storage, pointer and page events. The game's C++ reaches it
// through Module.cw.
(function () {
  'use strict';
  const canvas = document.getElementById('game');
  const decoder = new TextDecoder();

  function text(ptr, length) {
    return decoder.decode(HEAPU8.subarray(ptr, ptr + length));
  }
  // A string in the module's memory, which the game frees.
  function allocString(s) {
    const size = lengthBytesUTF8(s) + 1;
    const ptr = _malloc(size);
    stringToUTF8(s, ptr, size);
    return ptr;
  }
  function refusal(e) {
    return allocString(e && e.name ? e.name + ': ' + e.message : String(e));
  }
  function css(r, g, b, a) {
    const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
    return 'rgba(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ',' + Math.min(1, Math.max(0, a)) + ')';
  }

  // ---- storage ----------------------------------------------------------------------------
  const storage = {
    entries(prefix) {
      const out = {};
      try {
        const store = window.localStorage;
        for (let i = 0; i < store.length; ++i) {
          const key = store.key(i);
          if (key !== null && key.startsWith(prefix)) out[key] = store.getItem(key);
        }
      } catch (e) {
        // No storage at all reads as empty; the first write says so.
      }
      return allocString(JSON.stringify(out));
    },
    set(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return 0;
      } catch (e) {
        return refusal(e);
      }
    },
    remove(key) {
      try {
        window.localStorage.removeItem(key);
        return 0;
      } catch (e) {
        return refusal(e);
      }
    },
  };

  // ---- sound ------------------------------------------------------------------------------
  const RAMP = 0.006;  // seconds a volume change or a stop takes, so nothing clicks
  const audio = {
    context: null,
    clips: [],    // number -> {samples, rate, buffer}
    voices: new Map(),  // source -> {clip, volume, loop, node, gain}
    hidden: false,
    addClip(number, id, samples, rate) {
      this.clips[number] = {id: id, samples: samples.slice(), rate: rate, buffer: null};
      if (!this.context) return;
      for (const voice of this.voices.values()) {
        if (voice.clip === number && voice.loop && !voice.node) this.start(voice);
      }
    },
    buffer(clip) {
      const c = this.clips[clip];
      if (!c) return null;
      if (!c.buffer) {
        c.buffer = this.context.createBuffer(1, Math.max(1, c.samples.length), c.rate);
        c.buffer.copyToChannel(c.samples, 0);
      }
      return c.buffer;
    },
    start(voice) {
      const ctx = this.context;
      const buffer = this.buffer(voice.clip);
      if (!buffer) return;
      const node = ctx.createBufferSource();
      node.buffer = buffer;
      node.loop = voice.loop;
      const gain = ctx.createGain();
      gain.gain.setValueAtTime(0, ctx.currentTime);
      gain.gain.linearRampToValueAtTime(voice.volume, ctx.currentTime + RAMP);
      node.connect(gain).connect(ctx.destination);
      node.onended = () => {
        if (this.voices.get(voice.source) === voice && !voice.loop) this.voices.delete(voice.source);
      };
      voice.node = node;
      voice.gain = gain;
      node.start();
    },
    fade(voice) {
      if (!voice.node) return;
      const t = this.context.currentTime;
      voice.gain.gain.cancelScheduledValues(t);
      voice.gain.gain.setValueAtTime(voice.gain.gain.value, t);
      voice.gain.gain.linearRampToValueAtTime(0, t + RAMP);
      try {
        voice.node.stop(t + RAMP * 2);
      } catch (e) {
        // Already stopped.
      }
      voice.node = null;
    },
    play(source, clip, volume, loop) {
      const old = this.voices.get(source);
      if (old) this.fade(old);
      const voice = {source: source, clip: clip, volume: volume, loop: loop, node: null, gain: null};
      if (this.context) {
        this.voices.set(source, voice);
        this.start(voice);
      } else if (loop) {
        // Before the first tap nothing may sound; the music waits for it.
        this.voices.set(source, voice);
      } else {
        this.voices.delete(source);
      }
    },
    stop(source) {
      const voice = this.voices.get(source);
      if (!voice) return;
      if (this.context) this.fade(voice);
      this.voices.delete(source);
    },
    setVolume(source, volume) {
      const voice = this.voices.get(source);
      if (!voice) return;
      voice.volume = volume;
      if (voice.gain) {
        const t = this.context.currentTime;
        voice.gain.gain.cancelScheduledValues(t);
        voice.gain.gain.setValueAtTime(voice.gain.gain.value, t);
        voice.gain.gain.linearRampToValueAtTime(volume, t + RAMP);
      }
    },
    // From inside a tap's event: browsers let sound start only there.
    unlock() {
      // Only an event that counts as the player's activation lets sound start (a touch's
      // pointerup, a mouse's pointerdown); creating the context earlier leaves it stopped.
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          this.context = new Context();
        } catch (e) {
          return;
        }
        for (const voice of this.voices.values()) this.start(voice);
      }
      if (this.context.state !== 'running' && !this.hidden) this.context.resume().catch(() => {});
    },
    setHidden(hidden) {
      this.hidden = hidden;
      if (!this.context) return;
      (hidden ? this.context.suspend() : this.context.resume()).catch(() => {});
    },
  };

  // ---- sprites ----------------------------------------------------------------------------
  // The most pixels of posed sprites kept (see sprites.pose), and the largest one posed.
  const POSED_PIXELS = 4000000;
  const POSED_LARGEST = 160000;
  const POSES_SPARE = 16;
  const sprites = {
    images: [],  // number -> {image, ready}
    // Counts sprites turning ready or failing: a picture drawn before a change of it is stale.
    version: 0,
    rasters: new Map(),  // "number:w:h[:rgb]" -> {canvas, used}
    frame: 0,
    register(number, id) {
      // ready: decoded and drawable; done: ready, or failed (drawn as a placeholder).
      const entry = {image: new Image(), ready: false, done: false};
      entry.image.decoding = 'async';
      entry.image.onload = () => {
        // Decoded off the main thread before the first frame draws it.
        entry.image.decode().catch(() => {}).then(() => {
          entry.ready = true;
          entry.done = true;
          ++sprites.version;
        });
      };
      entry.image.onerror = () => {
        entry.done = true;
        ++sprites.version;
      };
      // The files come with the game's packed files: no request of their own.
      let svg = null;
      try {
        svg = FS.readFile('/Assets/Sprites/' + id + '.svg', {encoding: 'utf8'});
      } catch (e) {
        // Missing: the game draws a placeholder and says so.
      }
      if (svg === null) {
        entry.done = true;
        this.images[number] = entry;
        return;
      }
      this.images[number] = entry;
      // A data address rather than a blob's: making a blob and its address asks the browser
      // process twice, which for every sprite together was most of the start-up task.
      entry.image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
    },
    // Whether every sprite the commands `c` draw has loaded.
    readyFor(c) {
      for (let i = 0; i < c.length;) {
        const code = c[i];
        if ((code === 2 || code === 3) && c[i + 1] >= 0) {
          const entry = this.images[c[i + 1]];
          if (entry && !entry.done) return false;
        }
        const n = commandLength(c, i);
        if (n === 0) break;
        i += n;
      }
      return true;
    },
    // How many registered sprites are done loading.
    loaded() {
      return this.images.reduce((n, entry) => n + (entry && entry.done ? 1 : 0), 0);
    },
    // The sprite drawn at w x h (the SVG rendered at that size, so it stays crisp), tinted by
    // r g b when they are not white; null until its file has loaded.
    raster(number, w, h, r, g, b) {
      const entry = this.images[number];
      if (!entry || !entry.ready) return null;
      const white = r >= 0.999 && g >= 0.999 && b >= 0.999;
      const tint = white ? '' : ':' + css(r, g, b, 1);
      const key = number + ':' + w + ':' + h + tint;
      let hit = this.rasters.get(key);
      if (!hit) {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const x = c.getContext('2d');
        if (white) {
          x.drawImage(entry.image, 0, 0, w, h);
        } else {
          const plain = this.raster(number, w, h, 1, 1, 1);
          x.drawImage(plain, 0, 0);
          x.globalCompositeOperation = 'multiply';
          x.fillStyle = css(r, g, b, 1);
          x.fillRect(0, 0, w, h);
          x.globalCompositeOperation = 'destination-in';
          x.drawImage(plain, 0, 0);
        }
        hit = {canvas: c, used: this.frame};
        this.rasters.set(key, hit);
      }
      hit.used = this.frame;
      return hit.canvas;
    },
    // A whole raster as drawn: turned by `turn` (1/1024ths of a full turn) and sized `tw8` x
    // `th8` (eighths of a pixel), drawn once on a square canvas of its own, its centre at that
    // canvas's centre. Copied onto whole pixels it costs the canvas a plain copy instead of
    // filtering every pixel each frame; a board's spinning saws turn alike, so one pose serves
    // them all, and a turn of the blade comes round to poses already made. The least recently
    // drawn go first once they hold more than POSED_PIXELS; their canvases, of one size for
    // every turn of a sprite, are used again.
    posed: new Map(),  // key -> canvas, least recently drawn first
    posedPixels: 0,
    spare: new Map(),  // side -> canvases no longer posed
    pose(raster, key, tw8, th8, turn) {
      let canvas = this.posed.get(key);
      if (canvas) {
        this.posed.delete(key);
        this.posed.set(key, canvas);
        return canvas;
      }
      const tw = tw8 / 8, th = th8 / 8, angle = turn * Math.PI / 512;
      const side = Math.ceil(Math.hypot(tw, th)) + 2;
      const spare = this.spare.get(side);
      canvas = spare && spare.length ? spare.pop() : document.createElement('canvas');
      if (canvas.width !== side) {
        canvas.width = side;
        canvas.height = side;
      }
      const x = canvas.getContext('2d');
      x.setTransform(1, 0, 0, 1, 0, 0);
      x.clearRect(0, 0, side, side);
      x.setTransform(Math.cos(angle), Math.sin(angle), -Math.sin(angle), Math.cos(angle), side / 2,
                     side / 2);
      x.drawImage(raster, 0, 0, raster.width, raster.height, -tw / 2, -th / 2, tw, th);
      this.posed.set(key, canvas);
      this.posedPixels += side * side;
      for (const oldKey of this.posed.keys()) {
        const old = this.posed.get(oldKey);
        if (this.posedPixels <= POSED_PIXELS || old === canvas) break;
        this.posed.delete(oldKey);
        this.posedPixels -= old.width * old.height;
        if (!this.spare.has(old.width)) this.spare.set(old.width, []);
        if (this.spare.get(old.width).length < POSES_SPARE) this.spare.get(old.width).push(old);
      }
      return canvas;
    },
    endFrame() {
      // Rasters not drawn for a few seconds go, so sizes and tints of past animations do not
      // pile up.
      if (++this.frame % 120 !== 0) return;
      const stale = [];
      this.rasters.forEach((hit, key) => {
        if (this.frame - hit.used > 240) stale.push(key);
      });
      for (const key of stale) this.rasters.delete(key);
    },
  };

  // ---- drawing ----------------------------------------------------------------------------
  // What shows around the picture until the game draws its background.
  const BACKGROUND_TOP = '#141B3A';
  const FONT = '"DejaVu Sans", "Verdana", "Segoe UI", Roboto, Helvetica, Arial, sans-serif';
  const LINE = 1.17;  // line height in font sizes
  function fontOf(px, bold) {
    return (bold ? 'bold ' : '') + px + 'px ' + FONT;
  }
  // Floats in the command starting at `i`, or 0 for a code this page does not know.
  function commandLength(c, i) {
    switch (c[i]) {
      case 1: return 7;
      case 2: return 22;
      case 3: return 17 + 2 * c[i + 16];
      case 4: return 2 + 6 * c[i + 1];
      case 5: return 19;
      default: return 0;
    }
  }
  const layouts = new Map();  // font|width|text -> lines [{text, width}]
  let gradient = null, gradientKey = '';
  const context = canvas.getContext('2d', {alpha: false,
                                           willReadFrequently: !!window.clearwayRedrawCheck});

  function layOut(ctx, font, width, s) {
    const key = font + '|' + Math.round(width) + '|' + s;
    let lines = layouts.get(key);
    if (lines) return lines;
    ctx.font = font;
    lines = [];
    for (const paragraph of s.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const next = line === '' ? word : line + ' ' + word;
        if (line !== '' && ctx.measureText(next).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    lines = lines.map((l) => ({text: l, width: ctx.measureText(l).width}));
    if (layouts.size > 500) layouts.clear();
    layouts.set(key, lines);
    return lines;
  }

  function clipTo(ctx, vx, vy, vw, vh) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(vx, vy, vw, vh);
    ctx.clip();
  }

  // The image command at `i` drawn from its posed copy onto whole pixels, when it draws a whole
  // raster turned by other than quarter turns (not mirrored or stretched) and not too large:
  // the spinning saws, and pieces while a rotator turns them. It lands within half a pixel of
  // where it would have been. Whether it was drawn so; what is drawn so follows from the
  // command alone, so the same command always gives the same pixels.
  function drawPosed(ctx, c, i, vx, vy) {
    const rw = c[i + 2], rh = c[i + 3];
    if (c[i + 14] !== 0 || c[i + 15] !== 0 || c[i + 16] !== rw || c[i + 17] !== rh) return false;
    const a = c[i + 8], b = c[i + 9];
    if (Math.abs(a * a + b * b - 1) > 1e-3 || Math.abs(c[i + 10] + b) > 1e-3 ||
        Math.abs(c[i + 11] - a) > 1e-3) {
      return false;
    }
    // Upright or quarter-turned images filter little; they are drawn as they are.
    if (Math.abs(a) < 1e-4 || Math.abs(b) < 1e-4) return false;
    const tw = c[i + 20], th = c[i + 21];
    if (!(tw > 0 && th > 0) || tw * th > POSED_LARGEST) return false;
    const raster = sprites.raster(c[i + 1], rw, rh, c[i + 4], c[i + 5], c[i + 6]);
    if (!raster) return true;  // not loaded yet: nothing to draw, as for any image
    const turn = ((Math.round(Math.atan2(b, a) * 512 / Math.PI) % 1024) + 1024) % 1024;
    const tw8 = Math.round(tw * 8), th8 = Math.round(th * 8);
    const posed = sprites.pose(raster, c[i + 1] + ':' + rw + ':' + rh + ':' + c[i + 4] + ',' +
                               c[i + 5] + ',' + c[i + 6] + ':' + tw8 + ':' + th8 + ':' + turn,
                               tw8, th8, turn);
    if (!posed) return false;
    const mx = c[i + 18] + tw / 2, my = c[i + 19] + th / 2;
    const cx = a * mx - b * my + c[i + 12] + vx, cy = b * mx + a * my + c[i + 13] + vy;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = Math.min(1, Math.max(0, c[i + 7]));
    ctx.drawImage(posed, Math.round(cx - posed.width / 2), Math.round(cy - posed.height / 2));
    ctx.globalAlpha = 1;
    return true;
  }

  // Replays commands `c` into `ctx` (of a canvas `target`): the whole picture when `box` is
  // null, else only inside it (x0 y0 x1 y1, canvas pixels); over a copy of the canvas `under`
  // (the picture of the commands before these) when it is given.
  function drawInto(ctx, target, vx, vy, vw, vh, c, textPtr, textLength, box, under) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.save();
    if (box) {
      ctx.beginPath();
      ctx.rect(box[0], box[1], box[2] - box[0], box[3] - box[1]);
      ctx.clip();
    }
    if (under) {
      // Pixel for pixel: the same size, no scaling, so nothing is smoothed.
      ctx.imageSmoothingEnabled = false;
      if (box) {
        const w = box[2] - box[0], h = box[3] - box[1];
        ctx.drawImage(under, box[0], box[1], w, h, box[0], box[1], w, h);
      } else {
        ctx.drawImage(under, 0, 0);
      }
      ctx.imageSmoothingEnabled = true;
    } else {
      ctx.fillStyle = BACKGROUND_TOP;
      ctx.fillRect(0, 0, target.width, target.height);
    }
    clipTo(ctx, vx, vy, vw, vh);
    const n = c.length;
    let i = 0;
    while (i < n) {
      const code = c[i];
      if (code === 1) {  // background
        const key = vy + ':' + vh + ':' + Array.prototype.join.call(c.subarray(i + 1, i + 7), ',');
        if (key !== gradientKey) {
          gradient = ctx.createLinearGradient(0, vy, 0, vy + vh);
          gradient.addColorStop(0, css(c[i + 1], c[i + 2], c[i + 3], 1));
          gradient.addColorStop(1, css(c[i + 4], c[i + 5], c[i + 6], 1));
          gradientKey = key;
        }
        // The background fills the bars around the picture too: above it the gradient's top
        // colour, below it its bottom one, so the picture has no edge.
        ctx.restore();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = gradient;
        ctx.fillRect(0, 0, target.width, target.height);
        clipTo(ctx, vx, vy, vw, vh);
        i += 7;
      } else if (code === 2) {  // image
        const sprite = c[i + 1], rw = c[i + 2], rh = c[i + 3];
        const r = c[i + 4], g = c[i + 5], b = c[i + 6], a = c[i + 7];
        ctx.setTransform(c[i + 8], c[i + 9], c[i + 10], c[i + 11], c[i + 12] + vx, c[i + 13] + vy);
        const tx = c[i + 18], ty = c[i + 19], tw = c[i + 20], th = c[i + 21];
        if (sprite < 0) {
          ctx.globalAlpha = 1;
          ctx.fillStyle = css(r, g, b, a);
          ctx.fillRect(tx, ty, tw, th);
        } else {
          if (!drawPosed(ctx, c, i, vx, vy)) {
            const raster = sprites.raster(sprite, rw, rh, r, g, b);
            if (raster) {
              ctx.globalAlpha = Math.min(1, Math.max(0, a));
              ctx.drawImage(raster, c[i + 14], c[i + 15], Math.max(c[i + 16], 0.01),
                            Math.max(c[i + 17], 0.01), tx, ty, tw, th);
              ctx.globalAlpha = 1;
            }
          }
        }
        i += 22;
      } else if (code === 3) {  // fan
        const sprite = c[i + 1], rw = c[i + 2], rh = c[i + 3];
        const r = c[i + 4], g = c[i + 5], b = c[i + 6], a = c[i + 7];
        ctx.setTransform(c[i + 8], c[i + 9], c[i + 10], c[i + 11], c[i + 12] + vx, c[i + 13] + vy);
        const w = c[i + 14], h = c[i + 15], count = c[i + 16];
        let p = i + 17;
        ctx.save();
        ctx.beginPath();
        for (let k = 0; k < count; ++k, p += 2) {
          if (k === 0) ctx.moveTo(c[p], c[p + 1]); else ctx.lineTo(c[p], c[p + 1]);
        }
        ctx.closePath();
        if (sprite < 0) {
          ctx.fillStyle = css(r, g, b, a);
          ctx.fill();
        } else {
          ctx.clip();
          const raster = sprites.raster(sprite, rw, rh, r, g, b);
          if (raster) {
            ctx.globalAlpha = Math.min(1, Math.max(0, a));
            ctx.drawImage(raster, 0, 0, w, h);
          }
        }
        ctx.restore();
        i = p;
      } else if (code === 4) {  // strip
        const count = c[i + 1];
        const v = i + 2;
        ctx.setTransform(1, 0, 0, 1, vx, vy);
        for (let k = 0; k + 3 < count; k += 2) {
          const q = [k, k + 1, k + 3, k + 2].map((j) => v + j * 6);
          let r = 0, g = 0, b = 0, a = 0;
          for (const o of q) { r += c[o + 2]; g += c[o + 3]; b += c[o + 4]; a += c[o + 5]; }
          if (a <= 0) continue;
          ctx.fillStyle = css(r / 4, g / 4, b / 4, a / 4);
          ctx.beginPath();
          ctx.moveTo(c[q[0]], c[q[0] + 1]);
          for (let j = 1; j < 4; ++j) ctx.lineTo(c[q[j]], c[q[j] + 1]);
          ctx.closePath();
          ctx.fill();
        }
        i = v + count * 6;
      } else if (code === 5) {  // text
        const s = text(textPtr + c[i + 1], c[i + 2]);
        const px = c[i + 3], bold = c[i + 4] !== 0, ax = c[i + 5], ay = c[i + 6];
        ctx.setTransform(c[i + 11], c[i + 12], c[i + 13], c[i + 14], c[i + 15] + vx, c[i + 16] + vy);
        const w = c[i + 17], h = c[i + 18];
        const font = fontOf(px, bold);
        const lines = layOut(ctx, font, Math.max(1, Math.floor(w)), s);
        const lineHeight = px * LINE;
        const top = (h - lines.length * lineHeight) * (1 - ay);
        ctx.font = font;
        ctx.textBaseline = 'middle';
        ctx.textAlign = 'left';
        ctx.fillStyle = css(c[i + 7], c[i + 8], c[i + 9], c[i + 10]);
        for (let k = 0; k < lines.length; ++k) {
          const x = (w - lines[k].width) * ax;
          ctx.fillText(lines[k].text, Math.round(x), Math.round(top + (k + 0.5) * lineHeight));
        }
        i += 19;
      } else {
        break;  // a command this page does not know: the rest of the frame is skipped
      }
    }
    ctx.restore();
    ctx.restore();
  }

  // Does ahead of a frame what its drawing does the first time only: the sprites rendered at
  // their sizes and tints, the texts' lines measured (the first measure also finds the fonts).
  // The first frame then only draws, in a task of its own that stays short.
  function prepare(c, textPtr) {
    for (let i = 0; i < c.length;) {
      const code = c[i];
      if (code === 2 || code === 3) {
        if (c[i + 1] >= 0) sprites.raster(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
      } else if (code === 5) {
        const font = fontOf(c[i + 3], c[i + 4] !== 0);
        layOut(context, font, Math.max(1, Math.floor(c[i + 17])), text(textPtr + c[i + 1], c[i + 2]));
      }
      const n = commandLength(c, i);
      if (n === 0) break;
      i += n;
    }
  }

  // What the canvas has drawn: whole pictures, partial ones, and the pixels those covered.
  const redraws = {full: 0, partial: 0, pixels: 0, bases: 0};
  // The picture of the frame's leading commands that stay the same (the game says which), so a
  // redrawn box starts from a copy of them instead of drawing each again.
  let base = null;
  // One frame: the whole picture when `boxes` is empty, else for each box (x0 y0 x1 y1 end)
  // the commands from the previous box's end up to its own, clipped to it. `build` (the leading
  // commands) has the kept picture drawn again first; `useBase` has the commands drawn over a
  // copy of it.
  function draw(vx, vy, vw, vh, c, textPtr, textLength, boxes, build, useBase) {
    if (build) {
      if (!base) base = document.createElement('canvas');
      if (base.width !== canvas.width || base.height !== canvas.height) {
        base.width = canvas.width;
        base.height = canvas.height;
      }
      drawInto(base.getContext('2d', {alpha: false}), base, vx, vy, vw, vh, build, textPtr,
               textLength, null, null);
      ++redraws.bases;
    }
    const under = useBase ? base : null;
    if (boxes.length === 0) {
      drawInto(context, canvas, vx, vy, vw, vh, c, textPtr, textLength, null, under);
      ++redraws.full;
      redraws.pixels += canvas.width * canvas.height;
    } else {
      let start = 0;
      for (let k = 0; k + 4 < boxes.length; k += 5) {
        const box = boxes.subarray(k, k + 4), end = boxes[k + 4];
        drawInto(context, canvas, vx, vy, vw, vh, c.subarray(start, end), textPtr, textLength, box,
                 under);
        redraws.pixels += (box[2] - box[0]) * (box[3] - box[1]);
        start = end;
      }
      ++redraws.partial;
    }
    sprites.endFrame();
    ++Module.cw.pictures;
  }

  // For the page's tests (window.clearwayRedrawCheck set before the game loads): each partly
  // redrawn frame is then drawn whole over itself, in the same context (a second canvas may
  // resolve a font differently), and the two compared pixel by pixel; the counts go to
  // window.clearwayRedrawCheck.
  const check = window.clearwayRedrawCheck;
  function redrawCheck(vx, vy, vw, vh, c, textPtr, textLength) {
    const got = context.getImageData(0, 0, canvas.width, canvas.height).data;
    drawInto(context, canvas, vx, vy, vw, vh, c, textPtr, textLength, null, null);
    const want = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0, worst = 0, at = -1;
    for (let k = 0; k < want.length; k += 4) {
      const d = Math.max(Math.abs(want[k] - got[k]), Math.abs(want[k + 1] - got[k + 1]),
                         Math.abs(want[k + 2] - got[k + 2]));
      if (d === 0) continue;
      ++differ;
      worst = Math.max(worst, d);
      if (at < 0) at = k >> 2;
    }
    check.frames = (check.frames || 0) + 1;
    if (differ > 0) {
      check.failed = (check.failed || 0) + 1;
      check.worst = Math.max(check.worst || 0, worst);
      check.pixels = Math.max(check.pixels || 0, differ);
      if (!check.first) {
        check.first = {frame: check.frames, x: at % canvas.width, y: Math.floor(at / canvas.width)};
      }
    }
  }

  // ---- games portal -----------------------------------------------------------------------
  // A page that runs inside a web games portal wraps the portal's SDK in one object,
  // window.ClearwayPortal, and the game then uses it for consent, advertisements and analytics
  // instead of its own stand-ins. Each method is optional:
  //   askConsent(done), reopenConsent(done)  done(personalisedAdsAllowed)
  //   interstitialReady(), rewardedReady()    true when one can be shown now (absent: true)
  //   showInterstitial(done)                  done() once it has closed
  //   showRewarded(done)                      done(earned) once it has closed
  //   showBanner(), hideBanner(), event(name)
  // A `done` may be called at any time, once; the game takes the answer at its next frame.
  const portal = {
    answers: [],
    object() {
      const p = window.ClearwayPortal;
      return p !== null && typeof p === 'object' ? p : null;
    },
    present() {
      return portal.object() ? 1 : 0;
    },
    call(method, id) {
      const p = portal.object();
      if (!p || typeof p[method] !== 'function') return 0;
      let answered = false;
      const done = (value) => {
        if (answered) return;
        answered = true;
        portal.answers.push(id * 2 + (value ? 1 : 0));
      };
      try {
        p[method](done);
        return 1;
      } catch (e) {
        console.warn('[Warning] Portal: ' + method + ' failed: ' + e);
        return 0;
      }
    },
    ready(method) {
      const p = portal.object();
      if (!p) return 0;
      if (typeof p[method] !== 'function') return 1;
      try {
        return p[method]() ? 1 : 0;
      } catch (e) {
        return 0;
      }
    },
    notify(method, argument) {
      const p = portal.object();
      if (!p || typeof p[method] !== 'function') return;
      try {
        p[method](argument);
      } catch (e) {
        console.warn('[Warning] Portal: ' + method + ' failed: ' + e);
      }
    },
    take() {
      return portal.answers.length > 0 ? portal.answers.shift() : -1;
    },
  };

  // ---- the page ---------------------------------------------------------------------------
  const logs = [console.log, console.warn, console.error];
  const names = ['Info', 'Warning', 'Error'];

  Module.cw = {
    text: text,
    portal: portal,
    storage: storage,
    audio: audio,
    sprites: sprites,
    draw: draw,
    prepare: prepare,
    redrawCheck: window.clearwayRedrawCheck ? redrawCheck : null,
    redraws: redraws,
    pictures: 0,  // frames drawn into the canvas (one at rest draws nothing)
    log(level, s) {
      logs[level] ? logs[level]('[' + names[level] + '] ' + s) : console.log(s);
    },
    vibrate(ms) {
      if (typeof navigator.vibrate !== 'function') return;
      try {
        navigator.vibrate(ms);
      } catch (e) {
        // Vibration is a nicety; where it is refused there is none.
      }
    },
    openUrl(url) {
      window.open(url, '_blank', 'noopener');
    },
    canvasSize() {
      const r = canvas.getBoundingClientRect();
      return [r.width, r.height, window.devicePixelRatio || 1];
    },
    setCanvasPixels(w, h) {
      canvas.width = w;
      canvas.height = h;
    },
    benchFrames() {
      const n = Number(new URLSearchParams(location.search).get('bench-frames'));
      return Number.isInteger(n) && n > 0 ? n : 0;
    },
    benchReport(json) {
      window.clearwayBench = JSON.parse(json);
      console.log('Frame work: ' + json);
    },
    mark(name) {
      if (window.performance && performance.mark) performance.mark(name);
    },
    started() {
      document.documentElement.classList.add('started');
    },
    // Whether the browser asks for less motion; the game's Reduce motion follows it until the
    // player sets the switch.
    reducedMotion() {
      return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
    },
    // What the player looks at, for the page: the screen (its view's name) and a line for
    // screen readers, read out when it changes.
    announce(screen, line) {
      document.documentElement.dataset.screen = screen;
      if (announcer && announcer.textContent !== line) announcer.textContent = line;
    },
    // Tab went past the game's last button (or Shift+Tab before its first): the page's own
    // button is next.
    focusPageButton() {
      if (pageStop()) updateButton.focus({preventScroll: true});
    },
  };
  const announcer = document.getElementById('announcer');
  // The page's own button, "Update ready": in the Tab order after the game's buttons while it
  // is shown (on the home screen, once a newer build is kept).
  const updateButton = document.getElementById('update');
  function pageStop() {
    return !!updateButton && updateButton.getClientRects().length > 0;
  }
  Module.canvas = canvas;


  // The first pointer is the game's finger until it lifts; another going down meanwhile is a tap
  // for the board.
  let active = null;
  function position(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }
  function send(kind, e) {
    if (!Module.calledRun) return;
    const p = position(e);
    Module._cw_pointer(kind, p[0], p[1]);
  }
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    audio.unlock();
    // The prevented press moves no focus of the browser's: the game takes the keys back here.
    if (updateButton && document.activeElement === updateButton) updateButton.blur();
    if (active !== null) {
      if (e.pointerId !== active) send(3, e);
      return;
    }
    active = e.pointerId;
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (err) {
      // Capture is a convenience: without it a finger leaving the canvas ends the press.
    }
    send(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === active) send(1, e);
  });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (e) => {
      if (type === 'pointerup') audio.unlock();
      if (e.pointerId !== active) return;
      active = null;
      send(2, e);
    });
  }
  // The keyboard: Tab and Shift+Tab move the game's focus through the buttons shown, Enter or
  // Space presses the focused one, the arrow keys move the board's cursor. The numbers are the
  // game's key codes. While the update notice is shown, Tab goes from the game's last button to
  // it and from it back to the game's first (Shift+Tab the other way round); Enter or Space on
  // it, and any other key on one of the page's own controls, stays the browser's, and so do keys
  // with Ctrl, Alt or Meta.
  const KEYS = {Tab: 9, Enter: 13, ' ': 32, ArrowLeft: 256, ArrowRight: 257, ArrowUp: 258,
                ArrowDown: 259};
  window.addEventListener('keydown', (e) => {
    const code = KEYS[e.key];
    if (code === undefined || e.ctrlKey || e.altKey || e.metaKey || !Module.calledRun) return;
    const on = e.target;
    if (on && on === updateButton && code === 9) {
      // From no focus, the game's Tab comes in at its first button and Shift+Tab at its last.
      e.preventDefault();
      updateButton.blur();
      Module._cw_key(code, e.shiftKey ? 1 : 0, pageStop() ? 1 : 0);
      return;
    }
    if (on && on !== document.body && on !== document.documentElement && on !== canvas) return;
    e.preventDefault();
    audio.unlock();
    // A held Enter or Space presses once; a held Tab or arrow keeps moving.
    if (e.repeat && (code === 13 || code === 32)) return;
    Module._cw_key(code, e.shiftKey ? 1 : 0, pageStop() ? 1 : 0);
  });

  // The canvas is the game's: no scrolling, zooming, pull-to-refresh, selection or long-press
  // menu there (the page around it may still be zoomed).
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick']) {
    canvas.addEventListener(type, (e) => e.preventDefault());
  }
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

  function visibility(hidden) {
    audio.setHidden(hidden);
    if (Module.calledRun) Module._cw_visibility(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => visibility(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => visibility(true));
  window.addEventListener('pageshow', () => {
    if (document.visibilityState !== 'hidden') visibility(false);
  });
})();
