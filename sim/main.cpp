// zorvex-gwsim: placeholder until the simulator lands.
int main() { return 2; }
