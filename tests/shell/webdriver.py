"""A small W3C WebDriver client over urllib, enough to drive the window through
WebKitWebDriver: one session, scripts, and closing the window."""
import json
import urllib.error
import urllib.request


class WebDriverError(Exception):
    pass


class Session:
    def __init__(self, address, capabilities):
        self.address = address
        answer = self._send("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.id = answer["sessionId"]

    def _send(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.address + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None

    def _command(self, method, path, body=None, timeout=60):
        return self._send(method, f"/session/{self.id}{path}", body, timeout)

    def execute(self, script, *args):
        """Runs a function body in the page and returns its value."""
        return self._command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args, timeout=30):
        """Runs a function body whose last argument is the callback for the result."""
        self._command("POST", "/timeouts", {"script": int(timeout * 1000)})
        return self._command("POST", "/execute/async", {"script": script, "args": list(args)},
                             timeout=timeout + 10)

    def url(self):
        return self._command("GET", "/url")

    def navigate(self, url):
        return self._command("POST", "/url", {"url": url})

    def page_load_timeout(self, seconds):
        self._command("POST", "/timeouts", {"pageLoad": int(seconds * 1000)})

    def close_window(self):
        return self._command("DELETE", "/window")

    def delete(self):
        try:
            self._send("DELETE", f"/session/{self.id}")
        except (WebDriverError, OSError):
            pass
