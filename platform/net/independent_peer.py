#!/usr/bin/python3
"""Peers of another implementation for the network client's tests.

Run by PeerProcess (PeerProcessTestSupport.h) as `independent_peer.py MODE`.
Each mode listens on 127.0.0.1 on a port chosen at run time, prints
"PORT <n>" on one line of standard output once it accepts connections, and
runs until its standard input ends (the test closes it, or the test process
died), SIGTERM, or MAX_LIFE_SECONDS, whichever comes first.

Modes:
  websocket  Debian's python3-websockets server. Paths:
             /echo                   echoes text; the library answers a close
                                     frame with the same code and reason
             /server-close?code=C&reason=R
                                     closes first with C and R; without code,
                                     with an empty close frame
             /handshake?NAME=VALUE&...
                                     adds these headers to the handshake reply,
                                     then echoes like /echo
  raw-http   A plain socket server: reads one request (head and a body of
             Content-Length bytes), writes the request's body back verbatim
             as the whole reply, and closes.
  nginx      The nginx binary on a private configuration: every request gets
             "200 final reply" (a POST with Expect: 100-continue first gets
             nginx's own "100 Continue").
"""

import asyncio
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

MAX_LIFE_SECONDS = 300


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


def exit_when_told(cleanup):
    """Runs cleanup and exits on end of input, SIGTERM or the life limit."""
    done = threading.Event()

    def watch_stdin():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        finally:
            done.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    done.wait(MAX_LIFE_SECONDS)
    cleanup()
    os._exit(0)


def run_websocket():
    import websockets

    def reply_headers(path, _request_headers):
        url = urllib.parse.urlsplit(path)
        if url.path != "/handshake":
            return []
        return urllib.parse.parse_qsl(url.query, keep_blank_values=True)

    async def handler(ws):
        url = urllib.parse.urlsplit(ws.path)
        if url.path == "/server-close":
            query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
            if "code" in query:
                await ws.close(int(query["code"]), query.get("reason", ""))
            else:
                # An empty close frame: the library's close() always sends a
                # code, so write the frame through its own close writer.
                from websockets.frames import Close

                await ws.write_close_frame(Close(1005, ""), b"")
                await ws.wait_closed()
            return
        try:
            async for message in ws:
                await ws.send(message)
        except websockets.ConnectionClosed:
            pass

    async def main():
        server = await websockets.serve(
            handler, "127.0.0.1", 0, extra_headers=reply_headers, compression=None
        )
        announce(server.sockets[0].getsockname()[1])
        await asyncio.Future()

    threading.Thread(target=lambda: asyncio.run(main()), daemon=True).start()
    exit_when_told(lambda: None)


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        part = conn.recv(65536)
        if not part:
            return None
        data += part
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        part = conn.recv(65536)
        if not part:
            return None
        body += part
    return body[:length]


def run_raw_http():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def serve(conn):
        with conn:
            conn.settimeout(30)
            try:
                reply = read_request(conn)
                if reply is not None:
                    conn.sendall(reply)
                    conn.shutdown(socket.SHUT_WR)
                    # Let the client read all before the socket goes.
                    while conn.recv(65536):
                        pass
            except OSError:
                pass

    def accept():
        while True:
            try:
                conn, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    announce(listener.getsockname()[1])
    exit_when_told(listener.close)


NGINX_CONF = """
daemon off;
master_process off;
worker_processes 1;
pid {dir}/nginx.pid;
error_log {dir}/error.log;
events {{ worker_connections 64; }}
http {{
  access_log off;
  client_body_temp_path {dir}/body;
  proxy_temp_path {dir}/proxy;
  fastcgi_temp_path {dir}/fastcgi;
  uwsgi_temp_path {dir}/uwsgi;
  scgi_temp_path {dir}/scgi;
  server {{
    listen 127.0.0.1:{port};
    location / {{ return 200 "final reply"; }}
  }}
}}
"""


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def accepts(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


def run_nginx():
    binary = shutil.which("nginx") or "/usr/sbin/nginx"
    folder = tempfile.mkdtemp(prefix="corvane-nginx-")
    state = {"process": None}

    def stop():
        process = state["process"]
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(folder, ignore_errors=True)

    # The port is free when chosen but may be taken before nginx binds it:
    # then nginx exits and another port is tried.
    for _attempt in range(5):
        port = free_port()
        conf = os.path.join(folder, "nginx.conf")
        with open(conf, "w") as f:
            f.write(NGINX_CONF.format(dir=folder, port=port))
        process = subprocess.Popen(
            [binary, "-p", folder, "-c", conf, "-e", os.path.join(folder, "error.log")],
            stdin=subprocess.DEVNULL,
            stdout=sys.stderr,
        )
        state["process"] = process
        deadline = time.monotonic() + 10
        while process.poll() is None and time.monotonic() < deadline:
            if accepts(port):
                announce(port)
                exit_when_told(stop)
            time.sleep(0.05)
        stop()
        folder = tempfile.mkdtemp(prefix="corvane-nginx-")
    shutil.rmtree(folder, ignore_errors=True)
    sys.stderr.write("independent_peer: nginx did not start\n")
    sys.exit(1)


if __name__ == "__main__":
    modes = {"websocket": run_websocket, "raw-http": run_raw_http, "nginx": run_nginx}
    if len(sys.argv) != 2 or sys.argv[1] not in modes:
        sys.stderr.write("usage: independent_peer.py websocket|raw-http|nginx\n")
        sys.exit(2)
    modes[sys.argv[1]]()
