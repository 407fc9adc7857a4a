// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the page's own elements, for a screen reader:
// Qt draws every control on one canvas, of which a reader knows nothing. The
// program sends what its accessible objects are (the same a desktop screen
// reader is told) and each change to them, batched; each becomes an element
// with its ARIA role, name, value and states, laid over the canvas where the
// control is drawn, so that exploring a touch screen by finger finds it there
// and a reader's focus mark sits on it. The elements are never painted (the
// page's style keeps them transparent) and take no pointer: the mouse and the
// fingers still reach the canvas. What a reader does with one (a click, a
// slider's step, typing, the focus) goes back to the program's accessible
// interface of the control, under the rules the mouse keeps to.
// ?mirror=off leaves it out, for comparing the program's speed without it.
"use strict";
(() => {
  if (new URLSearchParams(location.search).get("mirror") === "off")
    return;
  const canvas = document.getElementById("screen");
  const layer = document.createElement("div");
  layer.id = "mirror";
  const elements = new Map(); // id -> element
  const nodes = new Map(); // id -> the node last sent
  let program = null; // the program's calls, once it has started
  let focusing = false; // the page itself moves the focus among the elements
  // Whether the page's focus was last put among the elements (by a reader),
  // not on the canvas or elsewhere: it stays so while the element that had
  // it goes (a menu's entry as the menu closes) and the focus falls back to
  // the page's body.
  let readerInside = false;
  document.addEventListener("focusin", (event) => {
    readerInside = layer.contains(event.target);
  });

  // The layer lies on the canvas, in the page's CSS pixels: the program's
  // places are its screen's, whose corner is the canvas's.
  function placeLayer() {
    const box = canvas.getBoundingClientRect();
    const style = layer.style;
    style.left = box.left + scrollX + "px";
    style.top = box.top + scrollY + "px";
    style.width = box.width + "px";
    style.height = box.height + "px";
  }

  function tagFor(role) {
    if (role === "textbox")
      return "input";
    if (role === "statictext")
      return "span";
    return "div";
  }

  function make(node) {
    const element = document.createElement(tagFor(node.role));
    element.dataset.id = node.id;
    if (node.role === "textbox")
      element.type = "text";
    return element;
  }

  function setAttribute(element, name, value) {
    if (value === undefined || value === null || value === false) {
      element.removeAttribute(name);
    } else {
      const text = String(value);
      if (element.getAttribute(name) !== text)
        element.setAttribute(name, text);
    }
  }

  function apply(element, node) {
    const role = node.role;
    const named = node.name !== undefined && node.name !== "";
    // Unnamed groups hold or frame others and say nothing themselves.
    const ariaRole = role === "statictext" || role === "textbox" || (role === "group" && !named)
      ? null : role;
    setAttribute(element, "role", ariaRole);
    if (role === "statictext") {
      if (element.textContent !== (node.name || ""))
        element.textContent = node.name || "";
      setAttribute(element, "aria-label", null);
    } else {
      setAttribute(element, "aria-label", named ? node.name : null);
    }
    setAttribute(element, "aria-description", node.description || null);
    setAttribute(element, "aria-checked", role === "radio" || node.checked !== undefined
      ? String(!!node.checked) : null);
    setAttribute(element, "aria-disabled", node.disabled ? "true" : null);
    setAttribute(element, "aria-modal", node.modal ? "true" : null);
    if (role === "slider") {
      setAttribute(element, "aria-valuenow", node.valueNow);
      setAttribute(element, "aria-valuemin", node.valueMin);
      setAttribute(element, "aria-valuemax", node.valueMax);
      setAttribute(element, "aria-valuetext", node.value);
    }
    if (role === "textbox") {
      element.readOnly = !!node.readOnly;
      if (element.value !== (node.value || ""))
        element.value = node.value || "";
    }
    // A reader may move to whatever takes the focus or a press; nothing of
    // it comes into the page's Tab order, which stays the canvas's.
    const actions = node.actions || [];
    const reachable = actions.includes("focus") || actions.includes("press") ||
      role === "textbox";
    setAttribute(element, "tabindex", reachable ? "-1" : null);
    // A window behind a modal one: nothing in it is read or acts.
    element.inert = !!node.inert;
    setAttribute(element, "aria-hidden", node.inert ? "true" : null);
    const [x, y, width, height] = node.rect;
    const parent = node.parent ? nodes.get(node.parent) : null;
    const [left, top] = parent ? parent.rect : [0, 0];
    const style = element.style;
    style.left = x - left + "px";
    style.top = y - top + "px";
    style.width = width + "px";
    style.height = height + "px";
  }

  function arrange(order) {
    for (const [id, parent] of order) {
      const element = elements.get(id);
      const container = parent ? elements.get(parent) : layer;
      if (element && container)
        container.appendChild(element);
    }
  }

  // While a reader is among the elements, the program's focus moving (Tab,
  // a window opening) moves the element focused with it, also where the
  // element that had it went (a menu's entry as the menu closes); while the
  // canvas has the keys, nothing is taken from it.
  function followProgramFocus() {
    const at = document.activeElement;
    if (!readerInside || (at && at !== document.body && !layer.contains(at)))
      return;
    for (const [id, node] of nodes) {
      if (node.focused && !node.inert) {
        const element = elements.get(id);
        if (element && element !== document.activeElement && element.tabIndex === -1) {
          focusing = true;
          element.focus({ preventScroll: true });
          focusing = false;
        }
        return;
      }
    }
  }

  function update(text) {
    const changes = JSON.parse(text);
    for (const id of changes.removed || []) {
      const element = elements.get(id);
      if (element)
        element.remove();
      elements.delete(id);
      nodes.delete(id);
    }
    // Parents come before their children, so that a child is placed from
    // its parent's place as now sent.
    for (const node of changes.nodes) {
      nodes.set(node.id, node);
      if (!elements.has(node.id))
        elements.set(node.id, make(node));
    }
    for (const node of changes.nodes)
      apply(elements.get(node.id), node);
    if (changes.order)
      arrange(changes.order);
    followProgramFocus();
  }

  function idOf(target) {
    const element = target instanceof Element ? target.closest("[data-id]") : null;
    return element && layer.contains(element) ? element.dataset.id : null;
  }

  function can(id, action) {
    const node = nodes.get(id);
    return !!node && (node.actions || []).includes(action);
  }

  // A reader's activation of a button, an option, the menu or an entry.
  layer.addEventListener("click", (event) => {
    const id = idOf(event.target);
    event.preventDefault();
    if (program && id && can(id, "press"))
      program.mirrorPress(id);
  });

  // The program's keys go to the canvas, whose handlers are Qt's: those a
  // reader's element does not take itself (Escape closing the panel, Tab,
  // Alt with a letter) are handed to it as they come.
  function passToCanvas(event) {
    const passed = new KeyboardEvent(event.type, {
      key: event.key, code: event.code, location: event.location, repeat: event.repeat,
      altKey: event.altKey, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey,
      metaKey: event.metaKey, bubbles: true, cancelable: true,
    });
    event.preventDefault();
    event.stopPropagation();
    canvas.dispatchEvent(passed);
  }

  const sliderSteps = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1,
                        PageUp: 5, PageDown: -5 };
  function keys(event) {
    const id = idOf(event.target);
    if (!program || !id)
      return;
    const node = nodes.get(id);
    const down = event.type === "keydown";
    if (node.role === "slider" && event.key in sliderSteps && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      if (down && can(id, "value"))
        program.mirrorStep(id, sliderSteps[event.key]);
      return;
    }
    if (node.role === "slider" && (event.key === "Home" || event.key === "End")) {
      event.preventDefault();
      if (down && can(id, "value"))
        program.mirrorSetValue(id, event.key === "Home" ? node.valueMin : node.valueMax);
      return;
    }
    if ((event.key === "Enter" || event.key === " ") && node.role !== "textbox") {
      event.preventDefault();
      if (down && can(id, "press"))
        program.mirrorPress(id);
      return;
    }
    if (event.key === "Escape" || event.key === "Tab" || event.altKey)
      passToCanvas(event);
  }
  layer.addEventListener("keydown", keys);
  layer.addEventListener("keyup", keys);

  // Typing into a box, by a reader or by a keyboard while its element has
  // the focus: the box's own rules decide, and the element shows what the
  // box kept.
  layer.addEventListener("input", (event) => {
    const id = idOf(event.target);
    if (!program || !id || nodes.get(id).role !== "textbox")
      return;
    const kept = program.mirrorSetText(id, event.target.value);
    if (event.target.value !== kept)
      event.target.value = kept;
  });

  // A reader's focus on an element gives the program's focus to its control.
  layer.addEventListener("focusin", (event) => {
    const id = idOf(event.target);
    if (program && id && !focusing && can(id, "focus"))
      program.mirrorFocus(id);
  });

  globalThis.ecgAxisMirror = {
    attach(calls) {
      program = calls;
      document.body.appendChild(layer);
      placeLayer();
      window.addEventListener("resize", placeLayer);
      if (window.visualViewport)
        window.visualViewport.addEventListener("resize", placeLayer);
      if (typeof ResizeObserver === "function")
        new ResizeObserver(placeLayer).observe(canvas);
    },
    update,
  };
})();
