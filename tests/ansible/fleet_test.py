"""The varnholt.zorvex collection against six simulated gateways at once:
ansible-playbook on localhost with forks >= 6, the collection built and
installed into a temporary collections path. The gateways' ports are COM
names, a device path and an rfc2217:// URL through ser2net.

- Seeded states make three gateways differ from their files, three not: a
  check run changes nothing on any simulator and names exactly those three;
  the first run changes exactly those and reads them back; the second
  changes nothing.
- The backups are byte for byte zorvex-cli's uploads; a second backup run
  changes nothing.
- A silent gateway, a port held by another program, a file the wizard
  refuses and a gateway that does not keep a download fail only their own
  hosts, with zorvex-cli's message.
- ansible-test's compile test and ansible-doc on every module, offline.
"""

import fcntl
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fleet  # noqa: E402

MODULES = ('gateway_config', 'gateway_backup', 'gateway_info')
DIFFERING = {'press-1', 'line-1', 'hub-1'}


def changed_hosts(recap):
    return {host for host, counts in recap.items() if counts.get('changed')}


def failed_hosts(recap):
    return {host for host, counts in recap.items() if counts.get('failed')}


class SixGateways(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.fleet = fleet.Fleet(fleet.SIX)
        cls.installed = cls.fleet.install_collection()
        cls.fleet.seed(DIFFERING)
        cls.fleet.write_inventory()

    @classmethod
    def tearDownClass(cls):
        cls.fleet.close()

    def test_1_check_mode_names_the_differing_gateways_and_changes_none(self):
        before = self.fleet.read_states()
        status, output, recap = self.fleet.playbook('configure', '--check', '--diff')
        self.assertEqual(status, 0, output)
        self.assertEqual(changed_hosts(recap), DIFFERING, output)
        self.assertEqual(failed_hosts(recap), set(), output)
        self.assertEqual(self.fleet.read_states(), before)
        # The diff: each setting by caption, the gateway's value and the file's.
        self.assertIn('-Station Address (ChaDf1StationAddrLst): 6\n+Station Address (ChaDf1StationAddrLst): 5', output)
        self.assertIn('192.168.1.51', output)

    def test_2_first_run_changes_exactly_those_and_the_second_none(self):
        before = self.fleet.read_states()
        status, output, recap = self.fleet.playbook('configure', '--diff')
        self.assertEqual(status, 0, output)
        self.assertEqual(set(recap), {g.host for g in fleet.SIX}, output)
        self.assertEqual(changed_hosts(recap), DIFFERING, output)
        after = self.fleet.read_states()
        self.assertEqual({h for h in after if after[h] != before[h]}, DIFFERING)
        # What the gateways hold now is their files, as zorvex-cli sees it.
        for g in fleet.SIX:
            status, cli = self.fleet.cli('diff', '--port', self.fleet.port(g), self.fleet.file(g), '--yes')
            self.assertEqual(status, 0, g.host + '\n' + cli)
        status, output, recap = self.fleet.playbook('configure')
        self.assertEqual(status, 0, output)
        self.assertEqual(changed_hosts(recap), set(), output)
        self.assertTrue(all(counts['ok'] == 1 for counts in recap.values()), output)

    def test_3_backups_are_the_clis_uploads(self):
        status, output, recap = self.fleet.playbook('backup')
        self.assertEqual(status, 0, output)
        self.assertEqual(changed_hosts(recap), {g.host for g in fleet.SIX}, output)
        for g in fleet.SIX:
            mine = os.path.join(self.fleet.root, g.host + '.cli.cfg')
            status, cli = self.fleet.upload(g, mine)
            self.assertEqual(status, 0, cli)
            with open(mine, 'rb') as a, open(os.path.join(self.fleet.inventory_dir, 'backup', g.host + '.cfg'),
                                             'rb') as b:
                self.assertEqual(b.read(), a.read(), g.host)
        status, output, recap = self.fleet.playbook('backup')
        self.assertEqual(changed_hosts(recap), set(), output)
        # Check mode with a changed gateway: reported, the backup kept.
        backup = os.path.join(self.fleet.inventory_dir, 'backup', 'press-2.cfg')
        with open(backup, 'rb') as f:
            held = f.read()
        with open(backup, 'wb') as f:
            f.write(held[:-10])
        status, output, recap = self.fleet.playbook('backup', '--check', '--limit', 'press-2')
        self.assertEqual(changed_hosts(recap), {'press-2'}, output)
        with open(backup, 'rb') as f:
            self.assertEqual(f.read(), held[:-10])

    def test_4_device_information_as_facts(self):
        status, output, recap = self.fleet.playbook('info')
        self.assertEqual(status, 0, output)
        self.assertIn('"msg": "123456, RM350 DH+/DH-485 to AB Ethernet Gateway, firmware 3.07 of Nov 14 2026"', output)
        self.assertEqual(changed_hosts(recap), set(), output)

    def test_5_sanity_compile_and_ansible_doc(self):
        python = '%d.%d' % sys.version_info[:2]
        status, output = self.fleet.run('ansible-test', 'sanity', '--test', 'compile', '--python', python,
                                        cwd=self.installed)
        self.assertEqual(status, 0, output)
        self.assertIn('Running sanity test "compile" on Python ' + python, output)
        for module in MODULES:
            status, output = self.fleet.run('ansible-doc', 'varnholt.zorvex.' + module)
            self.assertEqual(status, 0, output)
            for part in ('OPTIONS', 'port', 'EXAMPLES', 'RETURN VALUES', 'varnholt.zorvex.' + module + ':'):
                self.assertIn(part, output, module)

    def test_6_readme_shows_the_shipped_playbooks(self):
        with open(os.path.join(fleet.SOURCE, 'README.md')) as f:
            readme = f.read()
        for playbook in ('backup.yml', 'configure.yml'):
            with open(os.path.join(fleet.COLLECTION, 'playbooks', playbook)) as f:
                text = ''.join('    ' + line if line.strip() else '\n' for line in f.read().splitlines(True))
            self.assertIn(text, readme, playbook)


class FaultsFailOnlyTheirOwnHost(unittest.TestCase):
    def test_silent_gateway_busy_port_and_refused_file(self):
        gateways = [
            fleet.Gateway('good-1', 'TK230', '', 20),
            fleet.Gateway('silent', 'TK210', '', 21, faults=['--silent']),
            fleet.Gateway('busy', 'RM-HUB', fleet.MODBUS, 22),
            fleet.Gateway('good-2', 'RM350', '', 23, by_path=True),
            fleet.Gateway('refused', 'RM-HUB', fleet.ASCII, 24),
            fleet.Gateway('ignores', 'TK210', '', 25, faults=['--ignore-writes']),
        ]
        f = fleet.Fleet(gateways)
        self.addCleanup(f.close)
        f.install_collection()
        silent = gateways[1]
        silent.faults = []  # its file is an upload of a healthy gateway
        f.seed({'ignores'})
        f.stop()
        silent.faults = ['--silent']
        f.start()
        f.write_inventory()
        # A file whose IP address the Ethernet page refuses: never sent.
        with open(f.file(gateways[4]), 'rb') as cfg:
            refused = cfg.read().replace(b'"192.168.1.50"', b'"192.168.1"')
        with open(f.file(gateways[4]), 'wb') as cfg:
            cfg.write(refused)
        before = f.read_states()
        # Another program holds the RM-HUB's port as Zorvex does.
        held = os.open(f.link(gateways[2]), os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        self.addCleanup(os.close, held)
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        status, output, recap = f.playbook('configure')
        self.assertNotEqual(status, 0, output)
        self.assertEqual(failed_hosts(recap), {'silent', 'busy', 'refused', 'ignores'}, output)
        self.assertEqual(f.read_states()['refused'], before['refused'])
        self.assertEqual(recap['good-1']['ok'], 1, output)
        self.assertEqual(recap['good-2']['ok'], 1, output)
        failures = dict(re.findall(r'fatal: \[(\S+)\]: FAILED! => (.*)', output))
        self.assertIn('"msg": "zorvex-cli: A timeout or error has occured while communicating to the TK210"',
                      failures['silent'])
        self.assertIn('"msg": "zorvex-cli: Error (16): CommOpen (CreateFile) - Device or resource busy"', failures['busy'])
        self.assertIn('"rc": 5', failures['busy'])
        self.assertIn('"msg": "zorvex-cli: error: An Invalid IP Address has been Entered."', failures['refused'])
        # A gateway that acknowledges the download and keeps its old
        # configuration: the read-back names what it does not hold.
        self.assertIn('"msg": "zorvex-cli: The gateway does not hold what was sent."', failures['ignores'])
        self.assertIn('"not_held": [{"a": "5", "b": "6", "caption": "Station Address"', failures['ignores'])


if __name__ == '__main__':
    unittest.main(verbosity=2)
