"""The fixtures that give a test its machines."""

import re
import shutil

import pytest
from tools.demo_machine.qemu import BUILD
from rig.machine import Machine
from rig.network import missing_tun


@pytest.hookimpl(tryfirst=True)
def pytest_runtest_setup(item):
    """Where the network namespace cannot have its cable, the tests that need it skip, counted under one line of reason."""
    if "network" in getattr(item, "fixturenames", ()) and (reason := missing_tun()):
        pytest.skip(reason)


@pytest.fixture
def new_machine(request):
    """Makes machines that are still switched off. Their logs and last screens stay in build/machine-tests/."""
    folder = BUILD / "machine-tests" / re.sub(r"[^\w.-]+", "-", f"{request.path.stem}.{request.node.name}").strip("-")
    shutil.rmtree(folder, ignore_errors=True)
    machines = []

    def make(**options):
        home = folder / str(len(machines))
        home.mkdir(parents=True)
        machines.append(Machine(home, **options))
        return machines[-1]

    yield make
    for machine in machines:
        try:
            if machine.is_on:
                machine.screen().save(machine.folder / "last-screen.png")
                print(f"The end of {machine.folder / 'debug.log'}:\n{machine.log[-2000:]}")
        finally:
            machine.power_off()


@pytest.fixture
def boot(new_machine):
    """Makes machines and switches them on."""
    return lambda **options: new_machine(**options).power_on()
