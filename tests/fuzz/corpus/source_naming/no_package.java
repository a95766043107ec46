Main.java
import java.util.*;
class Main {}
