"""What the page inside the web view may reach: its own files and the App, through the
runtime of the top frame only; no network, and a web process in a sandbox."""
import http.server
import pathlib
import threading

import pytest

from conftest import app_pid, call, wait_for


@pytest.fixture
def loopback_server():
    """A server on 127.0.0.1 that records the path of every request it gets."""
    paths = []

    class Recorder(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            paths.append(self.path)
            self.send_response(200)
            self.send_header("Access-Control-Allow-Origin", "*")
            self.end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{server.server_address[1]}", paths
    server.shutdown()
    server.server_close()


REACH_OUT = """
const [address, done] = [arguments[0], arguments[arguments.length - 1]];
const element = (tag, properties) => document.body.append(Object.assign(document.createElement(tag), properties));
element('img', {src: address + '/image.png'});
element('script', {src: address + '/script.js'});
element('link', {rel: 'stylesheet', href: address + '/style.css'});
element('iframe', {src: address + '/frame.html'});
fetch(address + '/fetch').catch(() => {});
setTimeout(done, 2000);
"""


def test_the_page_reaches_no_network(driven, loopback_server):
    address, paths = loopback_server
    session = driven()
    session.execute_async(REACH_OUT, address)
    assert sorted(paths) == []


def test_the_page_keeps_its_own_files_and_inline_styles(driven):
    session = driven()
    # Mantine writes its styles into style elements at run time.
    colour = session.execute("""
      const style = Object.assign(document.createElement('style'), {textContent: '#label { color: rgb(1, 2, 3) }'});
      document.head.append(style);
      return getComputedStyle(document.getElementById('label')).color;
    """)
    assert colour == "rgb(1, 2, 3)"
    assert session.execute("return document.body.dataset.loaded") == "with-runtime"


# Calls that do not come through the runtime of the top frame: the page's own frames, and
# the message handler used directly.
POST = """
const [where, done] = [arguments[0], arguments[arguments.length - 1]];
let target = window;
if (where === 'frame') {
  const frame = document.createElement('iframe');
  document.body.append(frame);
  target = frame.contentWindow;
}
target.webkit.messageHandlers.deza.postMessage(JSON.stringify({method: 'Status', args: []})).then(
  (answer) => done({answer}), (error) => done({error: String(error)}));
"""


@pytest.mark.parametrize("where", ["frame", "top"])
def test_only_the_runtime_of_the_top_frame_is_answered(driven, where):
    session = driven()
    assert session.execute_async(POST, where) == {"error": "Error: Only the window's page may call the App."}
    assert "value" in call(session, "Status")


def descendants(pid):
    """The processes below `pid`, by pid."""
    children = {}
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            text = stat.read_text()
        except OSError:
            continue
        children.setdefault(int(text[text.rindex(")") + 2:].split()[1]), []).append(int(stat.parent.name))
    found, queue = [], [pid]
    while queue:
        below = children.get(queue.pop(), [])
        found += below
        queue += below
    return found


def test_the_web_process_runs_in_a_sandbox(driven, home):
    driven()
    pid = app_pid(home)
    web = wait_for(lambda: [child for child in descendants(pid)
                            if pathlib.Path(f"/proc/{child}/comm").read_text().strip() == "WebKitWebProces"])
    assert web
    for namespace in ("mnt", "pid", "net"):
        own = pathlib.Path(f"/proc/{pid}/ns/{namespace}").readlink()
        assert all(pathlib.Path(f"/proc/{child}/ns/{namespace}").readlink() != own for child in web), namespace
