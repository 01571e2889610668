"""Each program that runs the application libraries takes the toolkit's code from them alone.
A program that also links a toolkit archive ahead of them carries a second copy, which the
dynamic loader lets stand in for the libraries' data (their classes' meta-objects) while the
libraries keep calling their own functions: a connection the libraries make to a signal of such
a class is then refused ("signal not found") and the feature behind it stays silent. Such a
copy shows as a definition in the toolkit's namespace among the program's exported symbols."""

import subprocess
import sys

failures = []
for program in sys.argv[1:]:
    listing = subprocess.run(["nm", "-D", "--defined-only", "--demangle", program],
                             capture_output=True, text=True, check=True).stdout
    copies = []
    for line in listing.splitlines():
        fields = line.split(" ", 2)  # address, kind, name
        if len(fields) == 3 and fields[1] in {"T", "D", "B", "R"} and fields[2].startswith("toolkit::"):
            copies.append(fields[2])
    if copies:
        failures.append(f"{program}: {len(copies)} toolkit symbols of its own, e.g. {copies[0]}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{len(sys.argv) - 1} programs take the toolkit from the application libraries")
