"""Every test of the build runs with the build's test home: HOME there and
each XDG folder a program writes to (settings, caches, data, state) below it,
each of them there, so that no test's program writes into the user's home.
Usage: test-home-test.py CTEST BUILD_DIR TEST_HOME"""
import json
import os
import subprocess
import sys

ctest, build, home = sys.argv[1:4]
listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
variables = ["XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"]
faults = []
tests = json.loads(listing)["tests"]
for test in (t for t in tests if not t["name"].endswith("_NOT_BUILT")):
    environment = {}
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            environment = dict(entry.split("=", 1) for entry in prop["value"])
    if environment.get("HOME") != home:
        faults.append(f"{test['name']}: HOME={environment.get('HOME')}")
    for variable in variables:
        folder = environment.get(variable, "")
        if not folder.startswith(home + "/") or not os.path.isdir(folder):
            faults.append(f"{test['name']}: {variable}={folder or '(unset)'}")
for fault in faults:
    print(f"not ok: {fault} (the test home is {home})", file=sys.stderr)
if faults or not tests:
    sys.exit(1)
print(f"test home: every test has its home and XDG folders in {home}")
