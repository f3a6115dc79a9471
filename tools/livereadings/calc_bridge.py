# The spreadsheet bridge: runs with /usr/bin/python3 and its uno module
# (python3-uno), starts LibreOffice with its own user profile and a private
# pipe, and answers one request line at a time on stdin/stdout.
#
# The office runs in a session of its own, so that a bridge that is killed
# never takes a visible office (and the user's documents) with it; its
# process id and the argument naming its profile go out first, as
# "OFFICE<TAB>pid<TAB>argument", and the caller ends it when the start fails
# or is given up: the bridge itself never kills it. Its temporary files go
# into the folder given (--temp). Lines are UTF-8; a byte that is not UTF-8
# is replaced, and a request that fails gets "ERR" without ending the bridge.
#
# Lines are fields separated by TAB; "\\", "\t" and "\n" inside a field are
# written "\\\\", "\\t" and "\\n". The first line out is "READY" or
# "FAIL<TAB>why<TAB>detail", why one of "uno" (no python3-uno), "office" (no
# office program), "ended" (the office ended while it started; its exit
# code), "timeout" (it did not open its pipe in time; the seconds waited) or
# "error"; each request gets "OK<TAB>fields...", "ERR<TAB>reason" or
# "LOST<TAB>reason" (and "open" also "INUSE<TAB>lock-file").
#
# The start waits --live-timeout seconds while the office process it started
# still runs (a cold office on a busy machine is slow, not dead), and
# --timeout seconds once that process has handed the pipe to an office
# already running on the profile; an office that ends with an error, or well
# while no office runs on the profile (one that could not open its display
# does), ends the wait at once.
#
#   app                       -> OK app-id          a new application
#   add APP                   -> OK doc-id identity a new Calc document
#   open APP PATH             -> OK doc-id identity a loaded document, loaded hidden and
#                                                   without a dialog (.csv: comma, quote, UTF-8,
#                                                   cells as text and numbers, never formulas)
#                             -> INUSE lock-file    not loaded: another office has it open, or
#                                                   one that ended left its lock file
#   attach APP IDENTITY       -> OK doc-id          a document still open in the office
#   activesheet APP           -> OK doc sheet
#   activecell APP            -> OK doc sheet row column   (1-based)
#   visible APP / setvisible APP 0|1 / windowstate APP
#   put DOC SHEET ROW COLUMN TEXT   a number as a gauge writes one as a number, else text
#   write DOC SHEET WATCH SEEN SELECT NEXT (ROW COLUMN FILL TEXT)...
#                             in one step of the office's own, between two of the user's
#                             keys: when the user's VIEW watching WATCH is still SEEN, the
#                             cells put as put puts them (FILL 1: only into an empty cell),
#                             the cursor put on SELECT as select puts it when the view
#                             shows the sheet and no entry is under way -> "OK written
#                             VIEW", VIEW now watching NEXT; else nothing -> "OK changed
#                             VIEW", VIEW watching WATCH.
#                             WATCH, SELECT, NEXT: ROW COLUMN, 0 0 for none. SEEN: 1 VIEW,
#                             or 0 and any VIEW for a view not seen yet.
#                             VIEW: SHOWN (1: the view shows the sheet); ROW COLUMN of the
#                             sheet's cursor cell; ENTRY ROW COLUMN, where an entry is under
#                             way (in the cell or in the formula bar): "none" 0 0, "here"
#                             and its cell on the sheet, or "elsewhere" 0 0 (another sheet,
#                             or another document of the office); the watched cell's
#                             content (its formula; "" for none)
#   get DOC SHEET ROW COLUMN  -> OK number|text text
#   select DOC SHEET ROW COLUMN   the cursor put there, no range marked
#   quit                      closes hidden documents and the empty new ones it
#                             made; ends the office when it shows no window of
#                             the user's
import math
import os
import re
import subprocess
import sys
import threading
import time


def escape(field):
    return str(field).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def unescape(field):
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            nxt = field[i + 1]
            out.append({"t": "\t", "n": "\n"}.get(nxt, nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def reply(*fields):
    line = "\t".join(escape(f) for f in fields) + "\n"
    sys.stdout.buffer.write(line.encode("utf-8", "replace"))
    sys.stdout.buffer.flush()


def option(name, default=None):
    args = sys.argv[1:]
    if name in args:
        at = args.index(name)
        if at + 1 < len(args):
            return args[at + 1]
    return default


# ASCII digits, a sign and a point only: "1e999", "\uff11\uff12" or "\u0663" are text.
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)", re.ASCII)
# Comma, double quote, UTF-8, from the first line; no special numbers (dates)
# and, last, formulas not evaluated: "=1+1" stays text.
CSV_IMPORT = "44,34,76,1,,0,false,false,false,false,false,-1,false"
MACROS_NEVER = 0  # com.sun.star.document.MacroExecMode.NEVER_EXECUTE
LINKS_NEVER = 0  # com.sun.star.document.UpdateDocMode.NO_UPDATE


def as_number(text):
    """The cell value of a number as a gauge writes one; None for text, and
    for a number no cell can hold."""
    if not NUMBER.fullmatch(text.strip(" ")):
        return None
    value = float(text)
    return value if math.isfinite(value) else None


class InUse(Exception):
    """A file an office holds: its lock file is beside it."""

    def __init__(self, lock_file):
        super().__init__(lock_file)
        self.lock_file = lock_file


def lock_file_of(path):
    """The lock file an office keeps beside a document it has open."""
    folder, name = os.path.split(os.path.abspath(path))
    return os.path.join(folder, ".~lock." + name + "#")


def refusing_handler():
    """An interaction handler that answers every question of the office with
    its abort (or no): a file that would ask (repair it? which filter? its
    password?) fails to load at once instead of waiting on a dialog."""
    import unohelper
    from com.sun.star.task import XInteractionHandler

    class Refuse(unohelper.Base, XInteractionHandler):
        def handle(self, request):
            continuations = request.getContinuations()
            for wanted in ("com.sun.star.task.XInteractionAbort", "com.sun.star.task.XInteractionDisapprove"):
                for continuation in continuations:
                    if wanted in (t.typeName for t in continuation.getTypes()):
                        continuation.select()
                        return

    return Refuse()


def command_enabled(frame, transformer, command):
    """Whether the frame's view offers the command now: a status listener is
    told the state as it is added."""
    import unohelper
    from com.sun.star.frame import XStatusListener
    from com.sun.star.util import URL

    class State(unohelper.Base, XStatusListener):
        enabled = False

        def statusChanged(self, event):
            self.enabled = event.IsEnabled

        def disposing(self, source):
            pass

    url = URL()
    url.Complete = command
    _, url = transformer.parseStrict(url)
    dispatch = frame.queryDispatch(url, "", 0)
    if dispatch is None:
        return False
    state = State()
    dispatch.addStatusListener(state, url)
    dispatch.removeStatusListener(state, url)
    return state.enabled


class MainThread:
    """Runs work on the office's main thread, as its own event, between two
    of the user's keys and clicks: nothing the user does comes between what
    the work sees of the office and what it changes there."""

    def __init__(self, context, alive):
        import unohelper
        from com.sun.star.awt import XCallback

        class Job(unohelper.Base, XCallback):
            def __init__(self, work):
                self.work, self.done, self.result, self.error = work, threading.Event(), None, None

            def notify(self, data):
                try:
                    self.result = self.work()
                except Exception as error:
                    self.error = error
                self.done.set()

        self.job = Job
        self.alive = alive
        self.callbacks = context.ServiceManager.createInstanceWithContext("com.sun.star.awt.AsyncCallback", context)

    def run(self, work):
        job = self.job(work)
        self.callbacks.addCallback(job, None)
        # An office that is gone never runs it.
        while not job.done.wait(1):
            if not self.alive():
                raise RuntimeError("the office is gone")
        if job.error is not None:
            raise job.error
        return job.result


class Bridge:
    def __init__(self, uno, context, hidden):
        self.uno = uno
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        self.transformer = context.ServiceManager.createInstanceWithContext("com.sun.star.util.URLTransformer",
                                                                            context)
        self.hidden = hidden
        self.main_thread = MainThread(context, self.office_alive)
        self.apps = {}  # app id -> list of doc ids, the active one last
        self.docs = {}
        self.next_id = 1

    def new_id(self):
        self.next_id += 1
        return str(self.next_id - 1)

    def load(self, app, url, options=()):
        from com.sun.star.beans import PropertyValue

        props = []
        for name, value in (("Hidden", True),) * self.hidden + tuple(options):
            prop = PropertyValue()
            prop.Name, prop.Value = name, value
            props.append(prop)
        doc = self.desktop.loadComponentFromURL(url, "_blank", 0, tuple(props))
        if doc is None or not hasattr(doc, "getSheets"):
            if doc is not None:
                doc.close(True)
            raise RuntimeError("not a spreadsheet")
        return [self.register(app, doc), doc.RuntimeUID]

    def open(self, app, path):
        """A user's file, with no question asked (no repair, no macros, no links
        updated) and hidden until it is loaded: the page shows it then."""
        options = [("InteractionHandler", refusing_handler()), ("RepairPackage", False),
                   ("MacroExecutionMode", MACROS_NEVER), ("UpdateDocMode", LINKS_NEVER)]
        if not self.hidden:
            options.append(("Hidden", True))
        # Without its options a .csv waits on the Text Import dialog.
        if path.lower().endswith(".csv"):
            options += [("FilterName", "Text - txt - csv (StarCalc)"), ("FilterOptions", CSV_IMPORT)]
        try:
            return self.load(app, self.uno.systemPathToFileUrl(os.path.abspath(path)), options)
        except Exception:
            # The office asks before it opens a file another office holds,
            # or whose lock an office that ended left; the question refused
            # is the load's failure. (One this office holds, or left, it
            # opens without a question.)
            lock = lock_file_of(path)
            if os.path.lexists(lock) and self.office_alive():
                raise InUse(lock)
            raise

    def register(self, app, doc):
        doc_id = self.new_id()
        self.docs[doc_id] = doc
        self.apps[app].append(doc_id)
        return doc_id

    def attach(self, app, identity):
        components = self.desktop.getComponents().createEnumeration()
        while components.hasMoreElements():
            doc = components.nextElement()
            if hasattr(doc, "getSheets") and doc.RuntimeUID == identity:
                return [self.register(app, doc)]
        raise RuntimeError("the document is no longer open")

    def office_alive(self):
        try:
            self.desktop.getComponents()
            return True
        except Exception:
            return False

    def user_windows(self):
        """Whether the office shows a document window of the user's."""
        try:
            components = self.desktop.getComponents().createEnumeration()
            while components.hasMoreElements():
                controller = components.nextElement().getCurrentController()
                if controller and controller.getFrame().getContainerWindow().isVisible():
                    return True
        except Exception:
            pass
        return False

    def put(self, cell, text):
        number = as_number(text)
        if text == "":
            cell.setString("")
            cell.clearContents(1 | 2 | 4 | 16)  # value, date, string, formula
        elif number is not None:
            cell.setValue(number)
        else:
            cell.setString(text)

    def put_cells(self, doc, sheet, cells):
        """The cells as ROW COLUMN FILL TEXT fields; FILL "1": only into an
        empty cell."""
        target = doc.getSheets().getByIndex(int(sheet))
        # One repaint and one recalculation for the lot.
        doc.lockControllers()
        doc.addActionLock()
        try:
            for at in range(0, len(cells) - 3, 4):
                cell = target.getCellByPosition(int(cells[at + 1]) - 1, int(cells[at]) - 1)
                if cells[at + 2] != "1" or cell.getFormula() == "":
                    self.put(cell, cells[at + 3])
        finally:
            doc.removeActionLock()
            doc.unlockControllers()

    @staticmethod
    def cursors(doc):
        """The index of the sheet the view shows, and every sheet's cursor
        cell as (row, column) from 1, as Calc's view data names them: the
        cell an entry goes into, in a range marked from any of its corners
        too."""
        fields = doc.getCurrentController().getViewData().split(";")
        cells = []
        for table in (field for field in fields[2:] if not field.startswith("tw:")):
            column, row = re.split("[/+]", table)[:2]
            cells.append((int(row) + 1, int(column) + 1))
        return int(fields[1]), cells

    def cursor(self, doc):
        """The view's cursor cell as (sheet index, row, column)."""
        shown, cells = self.cursors(doc)
        return (shown,) + cells[shown]

    def entry(self):
        """The document and the cell (as cursor() gives it) the user is typing
        into, in the cell or in the formula bar, and has not entered yet; None
        when no entry is under way in the office. Calc offers its soft hyphen
        only to the text of a cell being entered (a shape's text has none)."""
        components = self.desktop.getComponents().createEnumeration()
        while components.hasMoreElements():
            doc = components.nextElement()
            controller = doc.getCurrentController() if hasattr(doc, "getSheets") else None
            frame = controller.getFrame() if controller else None
            if (frame and frame.getContainerWindow().isVisible()
                    and command_enabled(frame, self.transformer, ".uno:InsertSoftHyphen")):
                return doc, self.cursor(doc)
        return None

    def view(self, doc, sheet, watch):
        """What the user is doing where the page writes, as the write request
        gives it (VIEW)."""
        shown, cells = self.cursors(doc)
        # A sheet the view never showed has its cursor where Calc starts it.
        row, column = cells[sheet] if sheet < len(cells) else (1, 1)
        entry = self.entry()
        if entry is None:
            where = ["none", 0, 0]
        elif entry[0].RuntimeUID == doc.RuntimeUID and entry[1][0] == sheet:
            where = ["here", entry[1][1], entry[1][2]]
        else:
            where = ["elsewhere", 0, 0]
        target = doc.getSheets().getByIndex(sheet)
        content = target.getCellByPosition(watch[1] - 1, watch[0] - 1).getFormula() if watch[0] else ""
        return [str(field) for field in [int(shown == sheet), row, column] + where] + [content]

    def select(self, doc_id, sheet, row, column):
        """The cursor on the cell, as a click puts it: no range stays marked
        (Enter would keep the cursor in it, and the reading due there would
        replace what the user entered)."""
        doc = self.docs[doc_id]
        doc.getCurrentController().select(self.cell(doc_id, sheet, row, column))
        doc.getCurrentController().select(doc.createInstance("com.sun.star.sheet.SheetCellRanges"))

    def write(self, doc_id, sheet, watch, seen, select, following, cells):
        """Never under the user's entry, nor ending it: the page plans its
        writes on the user's view as it last saw it, and they are done only
        while the view is still that one. Moving the cursor would end an entry
        under way in any document of the office (keys typed meanwhile would go
        astray), and on another sheet would take the user's view there."""
        doc = self.docs[doc_id]
        sheet = int(sheet)
        as_cell = lambda fields: (int(fields[0]), int(fields[1]))
        now = self.view(doc, sheet, as_cell(watch))
        if seen != ["1"] + now:
            return ["changed"] + now
        self.put_cells(doc, sheet, cells)
        if int(select[0]) and now[0] == "1" and now[3] == "none":
            self.select(doc_id, sheet, *select)
        return ["written"] + self.view(doc, sheet, as_cell(following))

    def active_doc(self, app):
        if not self.apps.get(app):
            raise RuntimeError("no workbook")
        doc_id = self.apps[app][-1]
        return doc_id, self.docs[doc_id]

    def active_sheet(self, app):
        doc_id, doc = self.active_doc(app)
        name = doc.getCurrentController().getActiveSheet().getName()
        sheets = doc.getSheets()
        for i in range(sheets.getCount()):
            if sheets.getByIndex(i).getName() == name:
                return doc_id, i
        raise RuntimeError("no active sheet")

    def cell(self, doc_id, sheet, row, column):
        return self.docs[doc_id].getSheets().getByIndex(int(sheet)).getCellByPosition(int(column) - 1, int(row) - 1)

    def handle(self, fields):
        verb, args = fields[0], fields[1:]
        if verb == "app":
            app = self.new_id()
            self.apps[app] = []
            return [app]
        if verb == "add":
            return self.load(args[0], "private:factory/scalc")
        if verb == "open":
            return self.open(args[0], args[1])
        if verb == "attach":
            return self.attach(args[0], args[1])
        if verb == "activesheet":
            return list(self.active_sheet(args[0]))
        if verb == "activecell":
            doc_id, sheet = self.active_sheet(args[0])
            cursor = self.cursor(self.docs[doc_id])
            return [doc_id, sheet, cursor[1], cursor[2]]
        if verb == "visible":
            _, doc = self.active_doc(args[0])
            return ["1" if doc.getCurrentController().getFrame().getContainerWindow().isVisible() else "0"]
        if verb == "setvisible":
            _, doc = self.active_doc(args[0])
            if not self.hidden:
                doc.getCurrentController().getFrame().getContainerWindow().setVisible(args[1] == "1")
            return []
        if verb == "windowstate":
            self.active_doc(args[0])
            return ["1"]
        if verb == "put":
            self.put(self.cell(*args[:4]), args[4])
            return []
        if verb == "write":
            return self.main_thread.run(
                lambda: self.write(args[0], args[1], args[2:4], args[4:12], args[12:14], args[14:16], args[16:]))
        if verb == "get":
            cell = self.cell(*args[:4])
            if cell.getType().value == "VALUE":
                return ["number", "%.15g" % cell.getValue()]
            return ["text", cell.getString()]
        if verb == "select":
            self.select(*args[:4])
            return []
        raise RuntimeError("unknown request " + verb)

    def close(self):
        """Closes what the user would only have to close: every document when
        hidden, else the new documents nothing was written into (never saved,
        never changed)."""
        for doc in self.docs.values():
            try:
                if self.hidden or (not doc.getURL() and not doc.isModified()):
                    doc.close(True)
            except Exception:
                pass  # closed already


class StartFailed(Exception):
    def __init__(self, why, detail=""):
        super().__init__(why)
        self.why, self.detail = why, str(detail)


def runs_on_profile(profile_argument):
    """A process that has not ended has the argument on its command line."""
    argument = profile_argument.encode() + b"\0"
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/" + name + "/cmdline", "rb") as cmdline:
                arguments = cmdline.read()
            with open("/proc/" + name + "/stat", "rb") as stat:
                state = stat.read().rpartition(b")")[2].split()[:1]
        except OSError:
            continue  # ended meanwhile
        if (arguments.startswith(argument) or b"\0" + argument in arguments) and state not in ([b"Z"], [b"X"]):
            return True
    return False


def connect(uno, office, profile, pipe, temp, timeouts, headless):
    profile_argument = "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile))
    command = [office, "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
               profile_argument, "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"]
    if headless:
        command.insert(1, "--headless")
    os.makedirs(temp, exist_ok=True)
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True,
                               env=dict(os.environ, TMPDIR=temp))
    reply("OFFICE", process.pid, profile_argument)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    start = time.monotonic()
    while True:
        # A launcher that ends well has handed the request to an office
        # already running on this profile; that office opens the pipe.
        code = process.poll()
        if code not in (None, 0) or (code == 0 and not runs_on_profile(profile_argument)):
            raise StartFailed("ended", code)
        limit = timeouts[1] if code is None else timeouts[0]
        if time.monotonic() - start > limit:
            raise StartFailed("timeout", round(limit))
        try:
            return process, resolver.resolve("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.1)


def requests():
    for raw in sys.stdin.buffer:
        yield [unescape(f) for f in raw.decode("utf-8", "replace").rstrip("\n").split("\t")]


def main():
    office = option("--office")
    profile = option("--profile")
    pipe = option("--pipe")
    temp = option("--temp")
    timeouts = (float(option("--timeout", "60")), float(option("--live-timeout", "300")))
    hidden = "--hidden" in sys.argv
    headless = hidden or not (os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))
    try:
        import uno
    except ImportError:
        reply("FAIL", "uno", "python3-uno")
        return 1
    if not office or not os.access(office, os.X_OK):
        reply("FAIL", "office", str(office))
        return 1
    try:
        process, context = connect(uno, office, profile, pipe, temp, timeouts, headless)
        bridge = Bridge(uno, context, hidden)
    except StartFailed as failure:
        reply("FAIL", failure.why, failure.detail)
        return 1
    except Exception as error:
        reply("FAIL", "error", str(error) or type(error).__name__)
        return 1
    reply("READY")
    for fields in requests():
        if fields[0] == "quit":
            break
        try:
            reply("OK", *bridge.handle(fields))
        except InUse as held:
            reply("INUSE", held.lock_file)
        except Exception as error:
            reason = str(error) or type(error).__name__
            # A document the user closed fails alone; an office that is gone
            # (crashed, its connection disposed) ends the bridge.
            if bridge.office_alive():
                reply("ERR", reason)
                continue
            reply("LOST", reason)
            return 1
    bridge.close()
    # An office with no window of the user's would run on unseen. One that
    # does not end in time is the caller's to end.
    if hidden or not bridge.user_windows():
        try:
            bridge.desktop.terminate()
        except Exception:
            pass
        try:
            process.wait(timeout=10)
        except Exception:
            pass
    return 0


sys.exit(main())
