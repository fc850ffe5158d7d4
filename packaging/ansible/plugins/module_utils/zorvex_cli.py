# -*- coding: utf-8 -*-
# Runs zorvex-cli for the varnholt.zorvex modules: always with an argument
# list (never a shell), always with --json and --yes (nobody is there to
# press Enter), and gives back its exit status, its JSON and its messages.
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

# zorvex-cli's exit statuses.
SUCCESS = 0
DIFFERENT = 1

MESSAGE_PREFIX = 'zorvex-cli: '


def messages(stderr):
    """zorvex-cli's messages on standard error, in order: each begins with
    "zorvex-cli: " and takes the lines after it up to the next one."""
    found = []
    for line in stderr.splitlines():
        if line.startswith(MESSAGE_PREFIX) or not found:
            found.append(line)
        else:
            found[-1] += '\n' + line
    return [m.rstrip() for m in found if m.strip()]


def failure_message(stderr, rc):
    """The message that tells why zorvex-cli failed: its last one."""
    said = messages(stderr)
    if said:
        return said[-1]
    return 'zorvex-cli failed with exit status %d and said nothing' % rc


def run(module, command, arguments):
    """Runs `zorvex-cli COMMAND --json --yes ARGUMENTS`; returns (rc, the
    JSON object of its standard output or None, its standard error)."""
    cli = module.get_bin_path('zorvex-cli', required=True)
    rc, out, err = module.run_command([cli, command, '--json', '--yes'] + list(arguments), check_rc=False)
    data = None
    if out.strip():
        try:
            data = json.loads(out)
        except ValueError:
            module.fail_json(msg='zorvex-cli printed no JSON', rc=rc, stdout=out, stderr=err)
    return rc, data, err


def fail(module, rc, err, **extra):
    """Fails the task with zorvex-cli's message."""
    module.fail_json(msg=failure_message(err, rc), rc=rc, stderr=err, **extra)


def setting_label(difference):
    """A setting as the wizard names it: "Caption (Name)", or its name."""
    caption = difference.get('caption') or ''
    name = difference.get('name') or ''
    if not caption or caption == name:
        return name
    return '%s (%s)' % (caption, name)
