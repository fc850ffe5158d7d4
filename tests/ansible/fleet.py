"""A fleet of simulated gateways driven by ansible-playbook, for the
collection's tests and its benchmark.

Fleet builds the collection with ansible-galaxy and installs it into a
temporary collections path; ANSIBLE_HOME, HOME and every Ansible folder lie
in the same temporary folder, never the user's. It starts one zorvex-gwsim
a gateway (its link COMn in the fleet's ZORVEX_PORT_DIR), writes the
inventory and runs the collection's playbooks on localhost with forks >= 6.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SOURCE = os.environ.get('ZORVEX_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
COLLECTION = os.path.join(SOURCE, 'packaging', 'ansible')
GWSIM = os.environ.get('ZORVEX_GWSIM', 'zorvex-gwsim')
CLI = os.environ.get('ZORVEX_CLI', 'zorvex-cli')
ASCII = 'AB Ethernet, ASCII, DF1'
MODBUS = 'AB Ethernet, Modbus'


class Gateway:
    """One inventory host: a simulated gateway on COMn. by_path names its
    port by the link's device path instead of its COM name; by_rfc2217 by
    the URL of a ser2net on 127.0.0.1 that serves the link over RFC 2217."""

    def __init__(self, host, model, variant, com, by_path=False, faults=(), by_rfc2217=False):
        self.host, self.model, self.variant, self.com = host, model, variant, com
        self.by_path, self.faults, self.by_rfc2217 = by_path, list(faults), by_rfc2217
        self.process = None
        self.network_port = 0


# The six gateways of the fleet tests: each model, each RM-HUB variant; one
# reached by device path, one through a serial device server (ser2net).
SIX = [
    Gateway('press-1', 'TK210', '', 27, by_path=True),
    Gateway('press-2', 'TK230', '', 28),
    Gateway('card-1', 'TKCARD', '', 29),
    Gateway('line-1', 'RM350', '', 30),
    Gateway('hub-1', 'RM-HUB', ASCII, 31, by_rfc2217=True),
    Gateway('hub-2', 'RM-HUB', MODBUS, 32),
]

# What a seeded state changes in the gateway against its file: the TK210's
# station address (image byte 14: 5 -> 6), and the IP address of the
# RM350's and the RM-HUB's block 3 (192.168.1.50 -> .51, low byte first).
SEEDS = {
    'TK210': ('image ', 14, '05', '06'),
    'RM350': ('block 3 ', 0, '32', '33'),
    'RM-HUB': ('block 3 ', 0, '32', '33'),
}


class Fleet:
    def __init__(self, gateways, forks=8):
        self.gateways = gateways
        self.root = tempfile.mkdtemp(prefix='zorvex-fleet-')
        self.ports = os.path.join(self.root, 'ports')
        self.states = os.path.join(self.root, 'states')
        self.inventory_dir = os.path.join(self.root, 'plant')
        self.collections = os.path.join(self.root, 'collections')
        for folder in (self.ports, self.states, self.inventory_dir, os.path.join(self.inventory_dir, 'files')):
            os.makedirs(folder)
        home = os.path.join(self.root, 'home')
        os.makedirs(home)
        with open(os.path.join(self.root, 'ansible.cfg'), 'w') as cfg:
            cfg.write('[defaults]\nforks = %d\ninterpreter_python = %s\nnocolor = true\n' % (forks, sys.executable))
        cli_folder = os.path.dirname(os.path.abspath(CLI)) if os.sep in CLI else None
        self.env = dict(os.environ)
        self.env.update({
            'HOME': home,
            'ANSIBLE_HOME': os.path.join(home, '.ansible'),
            'ANSIBLE_CONFIG': os.path.join(self.root, 'ansible.cfg'),
            'ANSIBLE_COLLECTIONS_PATH': self.collections,
            'ANSIBLE_COLLECTIONS_SCAN_SYS_PATH': 'false',
            'ANSIBLE_LOCAL_TEMP': os.path.join(home, 'tmp'),
            'ANSIBLE_REMOTE_TEMP': os.path.join(home, 'remote-tmp'),
            'ANSIBLE_FORCE_COLOR': 'false',
            'ZORVEX_PORT_DIR': self.ports,
            'LC_ALL': 'C.UTF-8',
        })
        if cli_folder:
            self.env['PATH'] = cli_folder + os.pathsep + self.env.get('PATH', '')
        self.ser2net = None

    def close(self):
        self.stop()
        if self.ser2net and self.ser2net.poll() is None:
            self.ser2net.send_signal(signal.SIGTERM)
            self.ser2net.wait(10)
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- the collection -------------------------------------------------------

    def run(self, *command, **kwargs):
        """Runs a command in the fleet's environment; (exit status, output)."""
        done = subprocess.run(list(command), env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              universal_newlines=True, **kwargs)
        return done.returncode, done.stdout

    def install_collection(self):
        """ansible-galaxy collection build, then install; the installed
        collection's folder."""
        status, output = self.run('ansible-galaxy', 'collection', 'build', COLLECTION, '--output-path', self.root)
        if status != 0:
            raise RuntimeError(output)
        archive = [f for f in os.listdir(self.root) if f.startswith('varnholt-zorvex-') and f.endswith('.tar.gz')]
        status, output = self.run('ansible-galaxy', 'collection', 'install', os.path.join(self.root, archive[0]),
                                  '-p', self.collections)
        if status != 0:
            raise RuntimeError(output)
        return os.path.join(self.collections, 'ansible_collections', 'varnholt', 'zorvex')

    # ---- the gateways ---------------------------------------------------------

    def link(self, gateway):
        return os.path.join(self.ports, 'COM%d' % gateway.com)

    def state(self, gateway):
        return os.path.join(self.states, gateway.host + '.state')

    def port(self, gateway):
        if gateway.by_rfc2217:
            return 'rfc2217://127.0.0.1:%d' % gateway.network_port
        return self.link(gateway) if gateway.by_path else 'COM%d' % gateway.com

    def start_ser2net(self):
        """One ser2net on 127.0.0.1 for the gateways reached over RFC 2217,
        each on a free port; it opens a link when a client connects, so it
        outlives the simulators' restarts."""
        served = [g for g in self.gateways if g.by_rfc2217]
        if not served or self.ser2net:
            return
        lines = []
        for g in served:
            with socket.socket() as s:
                s.bind(('127.0.0.1', 0))
                g.network_port = s.getsockname()[1]
            speed = '9600' if g.model == 'TK210' else '19200'
            lines += ['connection: &%s' % g.host.replace('-', '_'),
                      '  accepter: telnet(rfc2217),tcp,127.0.0.1,%d' % g.network_port,
                      '  connector: serialdev,%s,%sn81,local' % (self.link(g), speed),
                      '  options:', '    chardelay: false']
        config = os.path.join(self.root, 'ser2net.yaml')
        with open(config, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        ser2net = shutil.which('ser2net') or '/usr/sbin/ser2net'
        self.ser2net = subprocess.Popen([ser2net, '-n', '-u', '-c', config, '-P', os.path.join(self.root, 'ser2net.pid')],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        limit = time.monotonic() + 5
        while not all(listening(g.network_port) for g in served):
            if time.monotonic() > limit or self.ser2net.poll() is not None:
                raise RuntimeError('ser2net did not come up')
            time.sleep(0.02)

    def start(self, gateways=None):
        for g in gateways or self.gateways:
            command = [GWSIM, '--model', g.model, '--link', self.link(g), '--state', self.state(g),
                       '--log', os.path.join(self.states, g.host + '.log')] + g.faults
            if g.variant:
                command += ['--variant', g.variant]
            g.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for g in gateways or self.gateways:
            limit = time.monotonic() + 5
            while not os.path.lexists(self.link(g)):
                if time.monotonic() > limit or g.process.poll() is not None:
                    raise RuntimeError('zorvex-gwsim for %s did not come up' % g.host)
                time.sleep(0.01)
        self.start_ser2net()

    def stop(self):
        for g in self.gateways:
            if g.process and g.process.poll() is None:
                g.process.send_signal(signal.SIGTERM)
                g.process.wait(10)
            g.process = None

    def cli(self, *arguments):
        return self.run(CLI, *arguments)

    def upload(self, gateway, path):
        arguments = ['upload', '--model', gateway.model, '--port', self.port(gateway), '-o', path, '--yes']
        if gateway.variant:
            arguments += ['--variant', gateway.variant]
        return self.cli(*arguments)

    def file(self, gateway):
        return os.path.join(self.inventory_dir, 'files', gateway.host + '.cfg')

    def seed(self, differing):
        """Each gateway's file is an upload of its simulator's starting
        configuration; then the state of the hosts in `differing` is changed
        in one setting (SEEDS), so that they, and only they, differ from
        their files. The simulators are left running."""
        self.start()
        for g in self.gateways:
            status, output = self.upload(g, self.file(g))
            if status != 0:
                raise RuntimeError(output)
        self.stop()
        for g in self.gateways:
            if g.host not in differing:
                continue
            prefix, at, old, new = SEEDS[g.model]
            with open(self.state(g)) as f:
                lines = f.read().split('\n')
            i = next(n for n, line in enumerate(lines) if line.startswith(prefix))
            column = len(prefix) + 2 * at
            if lines[i][column:column + 2] != old:
                raise RuntimeError('%s: the state does not hold %s at byte %d: %s' % (g.host, old, at, lines[i]))
            lines[i] = lines[i][:column] + new + lines[i][column + 2:]
            with open(self.state(g), 'w') as f:
                f.write('\n'.join(lines))
        self.start()

    def read_states(self):
        states = {}
        for g in self.gateways:
            with open(self.state(g), 'rb') as f:
                states[g.host] = f.read()
        return states

    # ---- the playbooks --------------------------------------------------------

    def write_inventory(self):
        lines = ['gateways:', '  vars:', '    ansible_connection: local', '  hosts:']
        for g in self.gateways:
            lines += ['    %s:' % g.host, '      gateway_port: "%s"' % self.port(g), '      gateway_model: %s' % g.model]
            if g.variant:
                lines.append('      gateway_variant: "%s"' % g.variant)
            lines.append('      gateway_file: files/%s.cfg' % g.host)
        path = os.path.join(self.inventory_dir, 'gateways.yml')
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        for playbook in ('backup.yml', 'configure.yml', 'info.yml'):
            shutil.copy(os.path.join(COLLECTION, 'playbooks', playbook), self.inventory_dir)
        return path

    def playbook(self, name, *options):
        """Runs plant/NAME.yml against the inventory; (exit status, output,
        the recap: host -> {ok, changed, failed, ...})."""
        status, output = self.run('ansible-playbook', '-i', os.path.join(self.inventory_dir, 'gateways.yml'),
                                  os.path.join(self.inventory_dir, name + '.yml'), *options,
                                  cwd=self.inventory_dir)
        return status, output, recap(output)


def listening(port):
    """Whether something listens on 127.0.0.1:port (without connecting to
    it, which would make ser2net open its device)."""
    wanted = '0100007F:%04X' % port
    with open('/proc/net/tcp') as table:
        return any(line.split()[1:2] == [wanted] and line.split()[3] == '0A' for line in table.readlines()[1:])


def recap(output):
    """The PLAY RECAP lines: host -> {'ok': n, 'changed': n, ...}."""
    hosts = {}
    part = output.split('PLAY RECAP', 1)
    for line in part[1].splitlines() if len(part) > 1 else []:
        match = re.match(r'^(\S+)\s+:\s+(.*)$', line)
        if match:
            hosts[match.group(1)] = {k: int(v) for k, v in re.findall(r'(\w+)=(\d+)', match.group(2))}
    return hosts
