// Runs in a script world of its own: it makes the player's frame for the checked id of the page's
// address, talks to it by messages of the player's origin only and relays its state to the application.
(function () {
  "use strict";
  var origin = "https://www.youtube-nocookie.com";
  var id = new URLSearchParams(location.search).get("v") || "";
  if (!/^[A-Za-z0-9_-]{11}$/.test(id)) {
    return;
  }
  var frame = document.createElement("iframe");
  frame.id = "player";
  frame.allow = "autoplay; encrypted-media; fullscreen; picture-in-picture";
  frame.src = origin + "/embed/" + id + "?enablejsapi=1&autoplay=1&rel=0&playsinline=1&controls=1";
  document.body.appendChild(frame);

  function send(message) {
    if (frame.contentWindow) {
      frame.contentWindow.postMessage(JSON.stringify(message), origin);
    }
  }
  frame.addEventListener("load", function () {
    send({ event: "listening", id: 1, channel: "widget" });
  });

  var relay = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    relay = channel.objects.player;
  });

  var lastState = null;
  window.addEventListener("message", function (event) {
    if (event.origin !== origin || event.source !== frame.contentWindow || typeof event.data !== "string") {
      return;
    }
    var data;
    try {
      data = JSON.parse(event.data);
    } catch (error) {
      return;
    }
    var state = null;
    if (data.event === "onStateChange" && typeof data.info === "number") {
      state = data.info;
    } else if (data.event === "infoDelivery" && data.info && typeof data.info.playerState === "number") {
      state = data.info.playerState;
    }
    if (state !== null && state !== lastState) {
      lastState = state;
      if (relay) {
        relay.stateChanged(state);
      }
    }
  });

  window.velmoraPlayer = {
    command: function (func, args) {
      if (func === "loadVideoById" || func === "cueVideoById") {
        lastState = null;
      }
      send({ event: "command", func: func, args: args, id: 1, channel: "widget" });
    }
  };
})();
