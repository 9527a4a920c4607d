// The script of the page that lawgs html writes: a wire-frame viewer on a 2-D
// canvas, written for any browser of the last ten years, with no library.
#include "lawgs/html.h"

namespace lawgs {

// The raw string ends at the first )js", so the script must never contain that sequence. draw()
// projects every copy, hidden ones too, into its screen array, and pick() searches those arrays,
// so a draw must come before any pick; fitCanvas() therefore runs before the probe. Hiding an
// object or the images calls show(null), since the marked point may have vanished. A box of no
// size gets radius 1, which keeps scale() from dividing by zero. The wheel zooms about the cursor:
// 100 pixels right of the projected centre, a factor of 1.1 pans by -10, so the point under it
// stays put.
const char* const viewer_script = R"js((function () {
  'use strict';
  var data = JSON.parse(document.getElementById('lawgs-data').textContent);
  var canvas = document.getElementById('view');
  var context = canvas.getContext('2d');
  var readout = document.getElementById('readout');
  var status = document.getElementById('lawgs-status');
  var degree = Math.PI / 180;

  // Options after '#': view=top|side|front|rear|oblique, images=off, probe=x,y,z
  // (names the point nearest to where x,y,z is drawn, as the cursor does).
  var options = {};
  location.hash.replace(/^#/, '').split('&').forEach(function (pair) {
    var parts = pair.split('=');
    if (parts[0]) options[parts[0]] = decodeURIComponent(parts[1] || '');
  });

  var objects = data.objects.map(function (o) {
    return {
      name: o.name, label: o.label, number: o.number, lines: o.lines, points: o.points, colour: o.colour,
      dashes: o.dashes, shown: true,
      copies: o.copies.map(function (c) {
        return { label: c.label, image: c.image, xyz: new Float32Array(c.xyz), screen: new Float32Array(c.xyz.length / 3 * 2) };
      })
    };
  });

  var low = [Infinity, Infinity, Infinity], high = [-Infinity, -Infinity, -Infinity];
  objects.forEach(function (o) {
    o.copies.forEach(function (c) {
      for (var i = 0; i < c.xyz.length; i += 3)
        for (var k = 0; k < 3; ++k) {
          low[k] = Math.min(low[k], c.xyz[i + k]);
          high[k] = Math.max(high[k], c.xyz[i + k]);
        }
    });
  });
  var empty = !(low[0] <= high[0]);
  if (empty) low = high = [0, 0, 0];
  var centre = [0, 1, 2].map(function (k) { return (low[k] + high[k]) / 2; });
  var radius = Math.sqrt([0, 1, 2].reduce(function (sum, k) { var d = high[k] - low[k]; return sum + d * d; }, 0)) / 2 || 1;

  // The camera turns about z (yaw) and tilts (pitch): screen right and up.
  // The rear view looks forward (-x, as x runs aft) with y to the right; the
  // front view looks aft with y to the left.
  var presets = { top: [0, 90], side: [0, 0], front: [-90, 0], rear: [90, 0], oblique: [30, 30] };
  var camera = { yaw: 30, pitch: 30, zoom: 1, panX: 0, panY: 0 };
  var showImages = options.images !== 'off';
  document.getElementById('images').checked = showImages;

  function setView(name) {
    var p = presets[name] || presets.oblique;
    camera.yaw = p[0];
    camera.pitch = p[1];
    camera.zoom = 1;
    camera.panX = camera.panY = 0;
  }
  setView(options.view);

  function axes() {
    var y = camera.yaw * degree, p = camera.pitch * degree;
    return {
      right: [Math.cos(y), Math.sin(y), 0],
      up: [-Math.sin(y) * Math.sin(p), Math.cos(y) * Math.sin(p), Math.cos(p)]
    };
  }

  function scale() { return 0.45 * Math.min(canvas.width, canvas.height) / radius * camera.zoom; }

  function project(a, s, x, y, z) {
    var dx = x - centre[0], dy = y - centre[1], dz = z - centre[2];
    return [canvas.width / 2 + camera.panX + s * (a.right[0] * dx + a.right[1] * dy + a.right[2] * dz),
            canvas.height / 2 + camera.panY - s * (a.up[0] * dx + a.up[1] * dy + a.up[2] * dz)];
  }

  function visible(o, c) { return o.shown && (showImages || !c.image); }

  var marked = null;

  function draw() {
    var a = axes(), s = scale();
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.lineJoin = context.lineCap = 'round';
    objects.forEach(function (o) {
      o.copies.forEach(function (c) {
        for (var i = 0, j = 0; i < c.xyz.length; i += 3, j += 2) {
          var q = project(a, s, c.xyz[i], c.xyz[i + 1], c.xyz[i + 2]);
          c.screen[j] = q[0];
          c.screen[j + 1] = q[1];
        }
        // A header may announce many lines of no point: nothing to draw.
        if (!visible(o, c) || c.xyz.length === 0) return;
        context.strokeStyle = o.colour;
        context.globalAlpha = c.image ? data.image_opacity : 1;
        context.lineWidth = c.image ? data.image_width : 1;
        context.setLineDash(o.dashes);
        context.beginPath();
        var at = function (l, p) { return 2 * (l * o.points + p); };
        for (var l = 0; l < o.lines; ++l)
          for (var p = 0; p < o.points; ++p) {
            var k = at(l, p);
            if (p === 0) context.moveTo(c.screen[k], c.screen[k + 1]);
            else context.lineTo(c.screen[k], c.screen[k + 1]);
            if (o.points === 1) {  // a ring about a line of one point
              context.moveTo(c.screen[k] + 2, c.screen[k + 1]);
              context.arc(c.screen[k], c.screen[k + 1], 2, 0, 2 * Math.PI);
            }
          }
        if (o.lines > 1)
          for (var p2 = 0; p2 < o.points; ++p2)
            for (var l2 = 0; l2 < o.lines; ++l2) {
              var k2 = at(l2, p2);
              if (l2 === 0) context.moveTo(c.screen[k2], c.screen[k2 + 1]);
              else context.lineTo(c.screen[k2], c.screen[k2 + 1]);
            }
        context.stroke();
      });
    });
    context.globalAlpha = 1;
    context.lineWidth = 1;
    context.setLineDash([]);
    if (marked) {
      var m = marked.copy.screen, i = 2 * marked.index;
      context.strokeStyle = '#000000';
      context.beginPath();
      context.arc(m[i], m[i + 1], 5, 0, 2 * Math.PI);
      context.stroke();
    }
  }

  // The drawn point nearest to (x, y), within 10 pixels.
  function pick(x, y) {
    var best = null, bestDistance = 100;
    objects.forEach(function (o) {
      o.copies.forEach(function (c) {
        if (!visible(o, c)) return;
        for (var j = 0; j < c.screen.length; j += 2) {
          var dx = c.screen[j] - x, dy = c.screen[j + 1] - y, d = dx * dx + dy * dy;
          if (d < bestDistance) {
            bestDistance = d;
            best = { object: o, copy: c, index: j / 2 };
          }
        }
      });
    });
    return best;
  }

  // The shortest decimal text that reads back as the same 32-bit real.
  function real(v) {
    for (var digits = 1; digits < 9; ++digits) {
      var text = String(parseFloat(v.toPrecision(digits)));
      if (Math.fround(parseFloat(text)) === v) return text;
    }
    return String(parseFloat(v.toPrecision(9)));
  }

  function describe(hit) {
    if (!hit) return '';
    var o = hit.object, c = hit.copy, i = hit.index;
    return 'object ' + o.number + ' \'' + o.name + '\'' + (c.label ? ' (' + c.label + ')' : '') +
      ', line ' + (Math.floor(i / o.points) + 1) + ', point ' + (i % o.points + 1) +
      ':\nx ' + real(c.xyz[3 * i]) + ', y ' + real(c.xyz[3 * i + 1]) + ', z ' + real(c.xyz[3 * i + 2]);
  }

  function show(hit) {
    marked = hit;
    readout.textContent = describe(hit);
    draw();
  }

  function fitCanvas() {
    canvas.width = Math.max(200, window.innerWidth - 260);
    canvas.height = Math.max(200, window.innerHeight);
    draw();
  }

  // The panel: file, title, box, one switch per object.
  document.getElementById('file').textContent = data.file;
  document.getElementById('title').textContent = data.title;
  document.getElementById('box').textContent = empty ? 'no points' :
    'box: ' + ['x', 'y', 'z'].map(function (n, k) { return n + ' ' + real(low[k]) + ' .. ' + real(high[k]); }).join(', ');
  var list = document.getElementById('objects');
  objects.forEach(function (o) {
    var label = document.createElement('label');
    var box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = true;
    box.addEventListener('change', function () { o.shown = box.checked; show(null); });
    var swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.borderTop = '3px ' + (o.dashes.length ? 'dashed ' : 'solid ') + o.colour;
    label.appendChild(box);
    label.appendChild(swatch);
    label.appendChild(document.createTextNode(o.number + ' ' + o.label + ' (' + o.lines + ' x ' + o.points + ')'));
    list.appendChild(label);
  });
  // The switch of the images only where there are images.
  if (!objects.some(function (o) { return o.copies.length > 1; }))
    document.getElementById('images-switch').style.display = 'none';
  document.getElementById('images').addEventListener('change', function (event) {
    showImages = event.target.checked;
    show(null);
  });
  Array.prototype.forEach.call(document.querySelectorAll('button[data-view]'), function (button) {
    button.addEventListener('click', function () { setView(button.getAttribute('data-view')); draw(); });
  });

  var drag = null;
  canvas.addEventListener('mousedown', function (event) {
    drag = { x: event.clientX, y: event.clientY, move: event.shiftKey || event.button !== 0 };
    canvas.style.cursor = 'grabbing';
    event.preventDefault();
  });
  window.addEventListener('mouseup', function () { drag = null; canvas.style.cursor = 'grab'; });
  window.addEventListener('mousemove', function (event) {
    if (drag) {
      var dx = event.clientX - drag.x, dy = event.clientY - drag.y;
      drag.x = event.clientX;
      drag.y = event.clientY;
      if (drag.move) {
        camera.panX += dx;
        camera.panY += dy;
      } else {
        camera.yaw -= dx * 0.5;
        camera.pitch = Math.max(-90, Math.min(90, camera.pitch + dy * 0.5));
      }
      draw();
      return;
    }
    var r = canvas.getBoundingClientRect();
    if (event.clientX >= r.left && event.clientX < r.right && event.clientY >= r.top && event.clientY < r.bottom)
      show(pick(event.clientX - r.left, event.clientY - r.top));
  });
  canvas.addEventListener('wheel', function (event) {
    var r = canvas.getBoundingClientRect();
    var x = event.clientX - r.left - canvas.width / 2 - camera.panX;
    var y = event.clientY - r.top - canvas.height / 2 - camera.panY;
    var factor = Math.exp(-event.deltaY * 0.002);
    camera.zoom *= factor;
    camera.panX -= x * (factor - 1);
    camera.panY -= y * (factor - 1);
    draw();
    event.preventDefault();
  }, { passive: false });
  canvas.addEventListener('dblclick', function () {
    camera.zoom = 1;
    camera.panX = camera.panY = 0;
    draw();
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('resize', fitCanvas);

  fitCanvas();
  if (options.probe) {
    var w = options.probe.split(',').map(Number);
    var q = project(axes(), scale(), w[0], w[1], w[2]);
    show(pick(q[0], q[1]));
  }
  status.setAttribute('data-state', 'drawn');
  status.textContent = 'drawn: ' + objects.length + ' objects';
})();)js";

}  // namespace lawgs
