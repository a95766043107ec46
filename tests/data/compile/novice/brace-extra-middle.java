public class Main {
    public static void main(String[] args) {
        hello();
    }
    }

    static void hello() {
        System.out.println("Привет");
    }
}
