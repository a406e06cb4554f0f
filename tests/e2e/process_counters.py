"""What the kernel counts of a running program, for the tests and benchmarks that weigh it:
its peak resident memory, which can be reset to weigh one stretch of its run, and its processor
time, which tells when it has come to rest and what a stretch of its run cost whatever else the
machine is doing."""

import os
import time


def status_mb(pid, field):
    """A field of /proc/pid/status in megabytes (VmHWM, VmRSS); 0.0 when it is missing."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def peak_mb(pid):
    return status_mb(pid, "VmHWM")


def reset_peak(pid):
    """The peak resident memory becomes the present one, so that the next peak read weighs
    only what runs from now on."""
    with open("/proc/%d/clear_refs" % pid, "w") as f:
        f.write("5")


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cpu_seconds(pid):
    """The processor time the running program has used so far, all its threads."""
    return cpu_ticks(pid) / os.sysconf("SC_CLK_TCK")


def reaped(process, limit):
    """Waits up to limit seconds for the program to end: its exit status (as Popen gives it)
    and the processor seconds its whole run used, all its threads; None while it still runs.
    The processor seconds are None when something else already waited for its end."""
    end = time.monotonic() + limit
    while process.returncode is None:
        try:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        except ChildProcessError:
            return process.wait(), None
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            return process.returncode, usage.ru_utime + usage.ru_stime
        if time.monotonic() > end:
            return None
        time.sleep(0.02)
    return process.returncode, None


def settled(process, limit=300):
    """Waits until the program has used no processor time for a second (it waits for the
    click); False when it ended first."""
    last, since, end = -1, time.monotonic(), time.monotonic() + limit
    while time.monotonic() < end and process.poll() is None:
        ticks = cpu_ticks(process.pid)
        if ticks != last:
            last, since = ticks, time.monotonic()
        elif time.monotonic() - since > 1.0:
            return True
        time.sleep(0.1)
    return False
